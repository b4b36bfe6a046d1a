/*
 * Turns playable cells and map positions into surface pixels. Map rows grow upward and pixels
 * downward, so each vertical conversion is flipped, by rowTop for whole cells and by pixelsDown
 * for unrounded positions. The whole-map functions imageX and imageY shift their argument to a
 * playable column or row first, and mapPositionPixel builds on them.
 */
#include "drawing/cell_frame.h"

#include <cmath>

namespace mapvane_internal {

namespace {

int columnLeft(const CellFrame& frame, int i) { return frame.origin.x + frame.pixelsPerCell * i; }

// With 10 rows of 4 pixels and the origin at 0, row 9 starts at pixel 0 and row 0 at 36.
int rowTop(const CellFrame& frame, int j) {
    return frame.origin.y + frame.pixelsPerCell * (frame.rows - 1 - j);
}

// Pixels right of the area's left edge and below its top edge, unrounded.
float pixelsAcross(const CellFrame& frame, float x) {
    return (x - frame.mapLeft) * static_cast<float>(frame.pixelsPerCell);
}

float pixelsDown(const CellFrame& frame, float y) {
    return (static_cast<float>(frame.rows) - (y - frame.mapBottom)) *
           static_cast<float>(frame.pixelsPerCell);
}

}  // namespace

UV::Rect cellSquare(const CellFrame& frame, int i, int j, UV::Color32 color) {
    const int left = columnLeft(frame, i);
    const int top = rowTop(frame, j);
    return UV::solidRect(left, top, left + frame.pixelsPerCell, top + frame.pixelsPerCell, color,
                         true);
}

// The origin is added before the cut here, whereas nearestFramePixel rounds the offset alone and
// then adds it. At origin 0 an offset of 2.5 gives 2 here and 3 there, as lround takes halves away
// from zero.
ImagePoint framePixel(const CellFrame& frame, float x, float y) {
    return ImagePoint{static_cast<int>(static_cast<float>(frame.origin.x) + pixelsAcross(frame, x)),
                      static_cast<int>(static_cast<float>(frame.origin.y) + pixelsDown(frame, y))};
}

ImagePoint nearestFramePixel(const CellFrame& frame, float x, float y) {
    return ImagePoint{frame.origin.x + static_cast<int>(std::lround(pixelsAcross(frame, x))),
                      frame.origin.y + static_cast<int>(std::lround(pixelsDown(frame, y)))};
}

int imageX(const CellFrame& frame, float c) {
    return columnLeft(frame, static_cast<int>(c - frame.mapLeft + 1.0f));
}

int imageY(const CellFrame& frame, float r) {
    return rowTop(frame, static_cast<int>(r) - static_cast<int>(frame.mapBottom) - 1);
}

ImagePoint mapPositionPixel(const CellFrame& frame, float x, float y) {
    return ImagePoint{imageX(frame, static_cast<float>(static_cast<int>(x - 1.0f))),
                      imageY(frame, static_cast<float>(static_cast<int>(y + 1.0f)))};
}

std::vector<ImagePoint> mapPositionPixels(const CellFrame& frame,
                                          const std::vector<MapPoint>& points) {
    std::vector<ImagePoint> pixels;
    pixels.reserve(points.size());
    for (const MapPoint& point : points)
        pixels.push_back(mapPositionPixel(frame, point.x, point.y));
    return pixels;
}

}  // namespace mapvane_internal
