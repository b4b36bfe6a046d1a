/*
 * Implements a push button whose hover and press state is handed to shared tracking helpers and
 * used again when the frame is drawn. The action runs on the release, not on the press. While
 * enabled is false, the button neither reacts to the mouse nor draws.
 */
#include "toolkit/button.h"

#include "toolkit/control_drawing.h"
#include "toolkit/toolkit.h"

namespace mapvane_internal {

namespace UV {

namespace {

constexpr int kCaptionInset = 2;
constexpr int kCaptionDrop = 8;  // baseline below the box's middle

}  // namespace

Button::Button(const ButtonOwnerToken* ownerToken, const WidgetDesc& creation)
    : owner(ownerToken),
      desc(creation),
      action(creation.action),
      box{creation.x, creation.y, creation.x + kButtonDefaultSize,
          creation.y + kButtonDefaultSize} {}

void Button::mouseMove(int x, int y) {
    if (enabled) {
        trackHover(box, x, y, state);
    }
}

bool Button::mouseDown(int, int) {
    if (enabled) {
        trackPress(state);
    }
    // Answering false lets a container offer the same press to its later children.
    return false;
}

bool Button::mouseUp(int x, int y) {
    if (!enabled || !trackRelease(box, x, y, state)) {
        return false;
    }
    if (action == nullptr) {
        return false;
    }
    action(*this, desc.context);
    return true;
}

void Button::draw() {
    if (!enabled || activeRectManager == nullptr) {
        return;
    }
    recordDrawnBox(box, desc);
    drawControlFrame(*activeRectManager, box, state);
    if (!caption.empty() && activeFontManager != nullptr) {
        // For a box from y 100 to 148 the middle is 124 and the baseline 132.
        const int baseline = (box.top + box.bottom) / 2 + kCaptionDrop;
        activeFontManager->drawPlain(static_cast<float>(box.left + kCaptionInset),
                                     static_cast<float>(baseline), kLargeFont, caption.c_str());
    }
}

void Button::resize(int width, int height) {
    box.right = box.left + width;
    box.bottom = box.top + height;
}

void Button::setCaption(const std::string& text) {
    caption = text;
    captionColor = 0xFF000000u;
}

}  // namespace UV

}  // namespace mapvane_internal
