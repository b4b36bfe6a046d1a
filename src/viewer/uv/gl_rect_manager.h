// The OpenGL rectangle drawer. One instance serves every surface: the caller sets
// the surface size (the window's on every size change, the result image's while
// it is drawn) and passes rectangles in downward-y pixels of that surface.
#pragma once

#include "viewer/uv/drawing_interfaces.h"

class RectManager : public UV::RectManager {
public:
    // Filled: two smooth-shaded triangles. Outline: a line loop through the pixel
    // centres' lower-left offsets (each corner moved by -0.5, -0.5).
    void drawRect(const UV::Rect& rect) override;
};
