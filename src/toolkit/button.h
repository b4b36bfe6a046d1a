// A push button: a box (48 x 48 until resized) with its caption inside. A click
// runs the action; a button without an action handles nothing.
#pragma once

#include <string>

#include "toolkit/control_events.h"
#include "toolkit/rect.h"
#include "toolkit/widget.h"
#include "toolkit/widget_desc.h"

namespace mapvane_internal {

namespace UV {

constexpr int kButtonDefaultSize = 48;

// The opaque token every button is given at creation; it carries nothing.
struct ButtonOwnerToken {};

class Button : public Widget {
  public:
    Button(const ButtonOwnerToken* ownerToken, const WidgetDesc& creation);

    void mouseMove(int x, int y) override;
    bool mouseDown(int x, int y) override;
    bool mouseUp(int x, int y) override;
    void draw() override;
    // right = left + width, bottom = top + height.
    void resize(int width, int height) override;
    void setCaption(const std::string& text);

    bool enabled = true;
    ControlState state = ControlState::Normal;
    const ButtonOwnerToken* owner = nullptr;
    WidgetDesc desc;
    WidgetAction action = nullptr;
    ControlBox box;
    std::string caption;
    Color32 captionColor = 0xFF000000u;
};

}  // namespace UV

}  // namespace mapvane_internal
