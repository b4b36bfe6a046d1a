// Where a picture of the playable area lies in the surface it is drawn on, cell by
// cell: the area's top-left pixel, the pixels of a cell's side and the area's size
// in cells, with the map position of its lower-left corner. The result image and
// the batch's pictures are each one such frame. Positions are surface pixels with
// y growing downward from the surface's top edge; cells are counted in playable
// columns and rows from the lower-left corner, so row 0 is the bottom one.
#pragma once

#include <vector>

#include "model/map_point.h"
#include "toolkit/rect.h"

namespace mapvane_internal {

struct ImagePoint {
    int x = 0;
    int y = 0;
};

struct CellFrame {
    ImagePoint origin;  // the playable area's top-left pixel
    int pixelsPerCell = 0;
    int columns = 0;  // playable width and height, cells
    int rows = 0;
    float mapLeft = 0.0f;  // map position of the playable area's lower-left corner
    float mapBottom = 0.0f;
    int pixelWidth() const { return columns * pixelsPerCell; }
    int pixelHeight() const { return rows * pixelsPerCell; }
};

// The filled square of playable cell column i, row j.
UV::Rect cellSquare(const CellFrame& frame, int i, int j, UV::Color32 color);

// The pixel of the map position (x, y), each coordinate cut toward zero.
ImagePoint framePixel(const CellFrame& frame, float x, float y);
// The same, each coordinate rounded to the nearest pixel.
ImagePoint nearestFramePixel(const CellFrame& frame, float x, float y);

// Left edge of whole-map column c + 1, for a whole number c: the playable area's
// left edge (mapLeft) is column 0.
int imageX(const CellFrame& frame, float c);
// Top edge of whole-map row r - 1, where row r ends, for a whole number r.
int imageY(const CellFrame& frame, float r);
// Top-left corner of the cell holding the map position (x, y).
ImagePoint mapPositionPixel(const CellFrame& frame, float x, float y);
// mapPositionPixel of each point, in order: a path's line in the frame.
std::vector<ImagePoint> mapPositionPixels(const CellFrame& frame,
                                          const std::vector<MapPoint>& points);

}  // namespace mapvane_internal
