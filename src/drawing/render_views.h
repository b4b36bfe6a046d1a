// What each render picture of the batch shows, drawn over the playable area at
// kPicturePixelsPerCell pixels per cell, north up, with the configuration's colours
// (render_colors.h). docs/batch.md describes each picture.
//
// The cell squares go through the rectangle drawer; lines and circles are drawn
// with OpenGL at once, so the drawer is flushed before them.
#pragma once

#include "drawing/cell_frame.h"
#include "model/map_analysis.h"
#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

constexpr int kPicturePixelsPerCell = 8;

// The playable area filling the whole picture.
CellFrame pictureFrameOf(const MapAnalysis& map);

// Everything a picture may draw with; lines and text need a current OpenGL context.
struct PictureDrawers {
    UV::RectManager* cells = nullptr;
    UV::FontManager* fonts = nullptr;
};

void drawTerrainPicture(const PictureDrawers& drawers, const CellFrame& frame,
                        const MapAnalysis& map);
void drawPathingPicture(const PictureDrawers& drawers, const CellFrame& frame,
                        const MapAnalysis& map);
void drawBasesPicture(const PictureDrawers& drawers, const CellFrame& frame,
                      const MapAnalysis& map);
void drawOpennessPicture(const PictureDrawers& drawers, const CellFrame& frame,
                         const MapAnalysis& map);
// Every main and natural pair, along the routes of the map's figures.
void drawShortestPicture(const PictureDrawers& drawers, const CellFrame& frame,
                         const MapAnalysis& map);
void drawInfluencePicture(const PictureDrawers& drawers, const CellFrame& frame,
                          const MapAnalysis& map);
// The regions, ramps and chokes (structure_view.h) over the whole picture.
void drawStructurePicture(const PictureDrawers& drawers, const CellFrame& frame,
                          const MapAnalysis& map);
void drawInfluenceHeatPicture(const PictureDrawers& drawers, const CellFrame& frame,
                              const MapAnalysis& map);

}  // namespace mapvane_internal
