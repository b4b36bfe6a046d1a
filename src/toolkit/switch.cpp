/*
 * Tracks hover, press and click for one box, runs the action on a click, and draws through the
 * active drawers, or not at all without a rectangle drawer.
 */
#include "toolkit/switch.h"

#include "toolkit/control_drawing.h"
#include "toolkit/toolkit.h"

namespace mapvane_internal {

namespace UV {

namespace {

constexpr Color32 kMarkColor = 0xFF555555u;
constexpr int kCaptionGap = 8;

}  // namespace

// A creation point of (16, 30) gives the box 16, 30, 36, 50.
Switch::Switch(const WidgetDesc& creation)
    : desc(creation),
      action(creation.action),
      box{creation.x, creation.y, creation.x + kSwitchSize, creation.y + kSwitchSize} {}

void Switch::mouseMove(int x, int y) {
    if (enabled) {
        trackHover(box, x, y, state);
    }
}

bool Switch::mouseDown(int, int) {
    if (enabled) {
        trackPress(state);
    }
    return false;
}

bool Switch::mouseUp(int x, int y) {
    // The enabled test comes first, so a disabled switch keeps its state untouched.
    if (!enabled || !trackRelease(box, x, y, state)) {
        return false;
    }
    if (action != nullptr) {
        action(*this, desc.context);
    }
    // Flipped after the action, so a value the action writes to on is inverted here.
    on = !on;
    return true;
}

void Switch::draw() {
    if (!enabled || activeRectManager == nullptr) {
        return;
    }
    recordDrawnBox(box, desc);
    drawControlFrame(*activeRectManager, box, state);
    if (on) {
        // The box 16, 30, 36, 50 gets a mark of 19, 34, 32, 47.
        activeRectManager->drawRect(
            solidRect(box.left + 3, box.top + 4, box.right - 4, box.bottom - 3, kMarkColor, true));
    }
    if (!caption.empty() && activeFontManager != nullptr) {
        activeFontManager->drawPlain(static_cast<float>(box.right + kCaptionGap),
                                     static_cast<float>(box.bottom), kLargeFont, caption.c_str());
    }
}

void Switch::setCaption(const std::string& text) {
    caption = text;
    captionColor = 0xFF000000u;
}

}  // namespace UV

}  // namespace mapvane_internal
