// The hover, press and click rules shared by the switch and the button.
//
// A press only marks the control pressed (it is never reported as handled); a
// click happens on every release over the control, wherever the press began.
// A press that moves off the control stays pressed until the release, which then
// returns the control to normal and clicks nothing.
#pragma once

namespace mapvane_internal {

namespace UV {

enum class ControlState { Normal = 0, Hover = 1, Pressed = 2 };

// Bounds are inclusive on all four sides.
struct ControlBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Compares the low 16 bits of x and y, unsigned.
bool isInside(const ControlBox& box, int x, int y);
void trackHover(const ControlBox& box, int x, int y, ControlState& state);
void trackPress(ControlState& state);
// True when the release is over the control: a click.
bool trackRelease(const ControlBox& box, int x, int y, ControlState& state);

}  // namespace UV

}  // namespace mapvane_internal
