// The window's first size and place: the size it asks for, made smaller where the
// monitor's work area (with the window manager's frame around the client area)
// cannot hold it, and moved so that the whole frame lies inside the work area.
#pragma once

#include "platform/window.h"

namespace mapvane_internal {

struct WindowPlace {
    int left = 0;  // the frame's top-left corner on the screen
    int top = 0;
    int width = 0;  // client size
    int height = 0;
};

// The frame keeps its place where the window already fits; otherwise the frame's
// top-left corner moves to the work area's.
WindowPlace fitWindowToWorkArea(const WindowPlace& wanted, const ScreenRectangle& workArea,
                                const FrameExtents& frame);

}  // namespace mapvane_internal
