// An on/off switch: a 20 x 20 box with its caption to the right. A click runs the
// action (which sees the state from before the click) and then flips `on`.
#pragma once

#include <string>

#include "toolkit/control_events.h"
#include "toolkit/rect.h"
#include "toolkit/widget.h"
#include "toolkit/widget_desc.h"

namespace mapvane_internal {

namespace UV {

constexpr int kSwitchSize = 20;

class Switch : public Widget {
  public:
    explicit Switch(const WidgetDesc& creation);

    void mouseMove(int x, int y) override;
    bool mouseDown(int x, int y) override;
    bool mouseUp(int x, int y) override;
    void draw() override;
    void setCaption(const std::string& text);

    bool enabled = true;
    ControlState state = ControlState::Normal;
    WidgetDesc desc;
    WidgetAction action = nullptr;
    ControlBox box;
    std::string caption;
    Color32 captionColor = 0xFF000000u;  // kept with the caption; drawing uses white text
    bool on = true;
};

}  // namespace UV

}  // namespace mapvane_internal
