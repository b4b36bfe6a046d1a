// The widget base: mouse, key and character events, drawing, resizing.
// Event coordinates are client-area pixels from the top-left corner; widgets
// compare only their low 16 bits, as unsigned numbers.
#pragma once

#include "toolkit/message.h"

namespace mapvane_internal {

namespace UV {

class Widget {
  public:
    virtual ~Widget() = default;
    virtual void mouseMove(int x, int y) = 0;
    // True when the widget handled the press.
    virtual bool mouseDown(int x, int y) = 0;
    // True when the release made a click.
    virtual bool mouseUp(int x, int y) = 0;
    virtual bool keyDown(WParam /*key*/, LParam /*flags*/) { return false; }
    virtual bool keyUp(WParam /*key*/, LParam /*flags*/) { return false; }
    virtual bool charInput(WParam /*code*/, LParam /*flags*/) { return false; }
    virtual void draw() = 0;
    // Only a button changes its box; other widgets keep their size.
    virtual void resize(int /*width*/, int /*height*/) {}
};

}  // namespace UV

}  // namespace mapvane_internal
