// The OpenGL rectangle drawer. One instance serves every surface: the caller sets
// the surface size (the window's on every size change, the result image's while
// it is drawn) and passes rectangles in downward-y pixels of that surface.
#pragma once

#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

// The six corners of a filled rectangle's two triangles, in drawing order, each with
// its colour, in OpenGL's upward y on a surface surfaceHeight pixels high:
// emit(colour, x, y).
template <typename Emit>
void forEachFilledCorner(const UV::Rect& r, float surfaceHeight, Emit emit) {
    const float left = static_cast<float>(r.left);
    const float right = static_cast<float>(r.right);
    const float top = surfaceHeight - static_cast<float>(r.top);
    const float bottom = surfaceHeight - static_cast<float>(r.bottom);
    emit(r.topLeftColor, left, top);
    emit(r.topRightColor, right, top);
    emit(r.bottomRightColor, right, bottom);
    emit(r.topLeftColor, left, top);
    emit(r.bottomLeftColor, left, bottom);
    emit(r.bottomRightColor, right, bottom);
}

class RectManager : public UV::RectManager {
  public:
    // Filled: two smooth-shaded triangles. Outline: a line loop through the pixel
    // centres' lower-left offsets (each corner moved by -0.5, -0.5).
    void drawRect(const UV::Rect& rect) override;
};

}  // namespace mapvane_internal
