// The result image's geometry: the summary on top, then the map at four pixels per
// playable cell, north up, its top-left corner at (16, 164), a 16-pixel margin left
// and right and 76 pixels below it for the footer. Without a map the image is the
// empty 256 x 256 one, widened for a failure notice.
#pragma once

#include "drawing/cell_frame.h"
#include "model/analysis_results.h"

namespace mapvane_internal {

constexpr int kMapLeft = 16;
constexpr int kMapTop = 164;
constexpr int kMapBelow = 76;
constexpr int kImagePixelsPerCell = 4;
constexpr int kEmptyImageSide = 256;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Where the summary's map lies in the result image.
CellFrame resultImageFrame(const MapSummary& summary);

// The size of the result image of the summary: around its map, or, with none, the
// empty image wide enough for the failure notice the summary holds.
PictureSize resultImageSize(const MapSummary& summary);

}  // namespace mapvane_internal
