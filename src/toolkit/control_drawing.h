// Drawing steps shared by the switch and the button, through the active drawers.
#pragma once

#include "toolkit/control_events.h"
#include "toolkit/widget_desc.h"

namespace mapvane_internal {

namespace UV {

class RectManager;

// The box filled with its vertical gradient (lighter while hovered or pressed),
// then outlined.
void drawControlFrame(RectManager& rects, const ControlBox& box, ControlState state);
// Remembers where the control was drawn in its creation record.
void recordDrawnBox(const ControlBox& box, WidgetDesc& desc);

}  // namespace UV

}  // namespace mapvane_internal
