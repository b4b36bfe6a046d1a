// A rectangle to draw, in pixels of the current drawing surface with y growing
// downward from its top edge.
#pragma once

#include <cstdint>

namespace mapvane_internal {

namespace UV {

// 0xAARRGGBB; the alpha byte is ignored by every drawer.
using Color32 = std::uint32_t;

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    Color32 topLeftColor = 0xFF000000u;
    Color32 bottomLeftColor = 0xFF000000u;
    Color32 topRightColor = 0xFF000000u;
    Color32 bottomRightColor = 0xFF000000u;
    bool filled = true;
};

// All four corners in one colour.
inline Rect solidRect(int left, int top, int right, int bottom, Color32 color, bool filled) {
    return Rect{left, top, right, bottom, color, color, color, color, filled};
}

}  // namespace UV

}  // namespace mapvane_internal
