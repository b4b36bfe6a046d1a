/*
 * Moves a control's state between normal, hover and pressed from mouse positions; a press counts
 * only from hover, and a release ends in hover or normal.
 */
#include "toolkit/control_events.h"

#include <cstdint>

namespace mapvane_internal {

namespace UV {

bool isInside(const ControlBox& box, int x, int y) {
    // A coordinate of -1 becomes 65535 here and so falls beyond the right or bottom edge of an
    // ordinary box.
    const int px = static_cast<std::uint16_t>(x);
    const int py = static_cast<std::uint16_t>(y);
    return box.left <= px && px <= box.right && box.top <= py && py <= box.bottom;
}

void trackHover(const ControlBox& box, int x, int y, ControlState& state) {
    const bool inside = isInside(box, x, y);
    if (inside && state == ControlState::Normal) {
        state = ControlState::Hover;
    } else if (!inside && state == ControlState::Hover) {
        state = ControlState::Normal;
    }
}

void trackPress(ControlState& state) {
    if (state == ControlState::Hover) {
        state = ControlState::Pressed;
    }
}

bool trackRelease(const ControlBox& box, int x, int y, ControlState& state) {
    if (isInside(box, x, y)) {
        state = ControlState::Hover;
        return true;
    }
    state = ControlState::Normal;
    return false;
}

}  // namespace UV

}  // namespace mapvane_internal
