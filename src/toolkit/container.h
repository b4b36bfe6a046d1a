// A widget holding other widgets, which it does not own. Drawing and every
// forwarding operation visit the children in the order they were added; a
// forwarding operation that answers stops at the first child answering true.
#pragma once

#include <vector>

#include "toolkit/widget.h"

namespace mapvane_internal {

namespace UV {

class Container : public Widget {
  public:
    void mouseMove(int x, int y) override;
    bool mouseDown(int x, int y) override;
    bool mouseUp(int x, int y) override;
    bool charInput(WParam code, LParam flags) override;
    void draw() override;

    void addChild(Widget* child);
    bool keyDownToChildren(WParam key, LParam flags);
    bool keyUpToChildren(WParam key, LParam flags);

    // Not owned: destroying the container frees only this list.
    std::vector<Widget*> children;
};

// The root container of the window.
class Page : public Container {};

}  // namespace UV

}  // namespace mapvane_internal
