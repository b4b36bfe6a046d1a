// What each render picture of the batch shows, drawn over the playable area at
// pixelsPerCell (8) pixels per cell, north up, with the configuration's colours
// (render_colors.h). docs/batch.md describes each picture.
//
// The cell squares go through the rectangle drawer; lines and circles are drawn
// with OpenGL at once, so the drawer is flushed before them.
#pragma once

#include "drawing/image_layout.h"
#include "model/map_analysis.h"
#include "toolkit/drawing_interfaces.h"

struct PictureFrame {
    int cellsWide = 0;  // playable width and height in cells
    int cellsHigh = 0;
    float left = 0.0f;  // map position of the playable area's lower-left corner
    float bottom = 0.0f;
    int pixelsPerCell = 8;
    int pixelWidth() const { return cellsWide * pixelsPerCell; }
    int pixelHeight() const { return cellsHigh * pixelsPerCell; }
};

PictureFrame pictureFrameOf(const MapAnalysis& map);

// The pixel of a map position (y downward from the picture's top edge).
ImagePoint picturePixel(const PictureFrame& frame, float x, float y);

// The square of playable cell (i, j), rows from the bottom.
UV::Rect pictureCell(const PictureFrame& frame, int i, int j, UV::Color32 color);

// Everything a picture may draw with; lines and text need a current OpenGL context.
struct PictureDrawers {
    UV::RectManager* cells = nullptr;
    UV::FontManager* fonts = nullptr;
};

void drawTerrainPicture(const PictureDrawers& drawers, const PictureFrame& frame,
                        const MapAnalysis& map);
void drawPathingPicture(const PictureDrawers& drawers, const PictureFrame& frame,
                        const MapAnalysis& map);
void drawBasesPicture(const PictureDrawers& drawers, const PictureFrame& frame,
                      const MapAnalysis& map);
void drawOpennessPicture(const PictureDrawers& drawers, const PictureFrame& frame,
                         const MapAnalysis& map);
// Measures every main and natural pair (searches run on the map).
void drawShortestPicture(const PictureDrawers& drawers, const PictureFrame& frame,
                         MapAnalysis& map);
void drawInfluencePicture(const PictureDrawers& drawers, const PictureFrame& frame,
                          const MapAnalysis& map);
// The regions, ramps and chokes (structure_view.h) over the whole picture.
void drawStructurePicture(const PictureDrawers& drawers, const PictureFrame& frame,
                          const MapAnalysis& map);
// Runs a Ground search from every start location (cached in the map).
void drawInfluenceHeatPicture(const PictureDrawers& drawers, const PictureFrame& frame,
                              MapAnalysis& map);
