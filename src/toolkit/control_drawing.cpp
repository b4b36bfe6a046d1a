/*
 * Draws a control's frame through the abstract drawer, so no OpenGL call is made here, and copies
 * the control's box into its creation record.
 */
#include "toolkit/control_drawing.h"

#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

namespace UV {

namespace {

constexpr Color32 kNormalTop = 0xFFD0D0D0u;
constexpr Color32 kNormalBottom = 0xFFA0A0A0u;
constexpr Color32 kLitTop = 0xFFFAFAFAu;
constexpr Color32 kLitBottom = 0xFFD2D2D2u;
constexpr Color32 kOutline = 0xFF555555u;

}  // namespace

void drawControlFrame(RectManager& rects, const ControlBox& box, ControlState state) {
    const bool lit = state != ControlState::Normal;
    const Color32 top = lit ? kLitTop : kNormalTop;
    const Color32 bottom = lit ? kLitBottom : kNormalBottom;
    // Rect takes its colours as top-left, bottom-left, top-right, bottom-right, so alternating top
    // and bottom gives a vertical gradient.
    rects.drawRect(Rect{box.left, box.top, box.right, box.bottom, top, bottom, top, bottom, true});
    // Drawn second, so the fill cannot cover it.
    rects.drawRect(solidRect(box.left, box.top, box.right, box.bottom, kOutline, false));
}

void recordDrawnBox(const ControlBox& box, WidgetDesc& desc) {
    desc.drawnLeft = box.left;
    desc.drawnTop = box.top;
    desc.drawnRight = box.right;
    desc.drawnBottom = box.bottom;
}

}  // namespace UV

}  // namespace mapvane_internal
