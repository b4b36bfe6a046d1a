/*
 * Passes events and drawing on to a list of child widgets. Moves and drawing reach every child,
 * while presses, releases, characters and keys stop at the first child that takes them.
 */
#include "toolkit/container.h"

namespace mapvane_internal {

namespace UV {

namespace {

// Offers an event to the children in order until one answers true.
template <typename Offer>
bool firstChildTaking(const std::vector<Widget*>& children, Offer offer) {
    // The list must not change during this walk, so a handler must not add a child to the same
    // container.
    for (Widget* child : children) {
        if (offer(*child)) return true;
    }
    return false;
}

}  // namespace

void Container::mouseMove(int x, int y) {
    // No child can stop a move, so a button the cursor has just left also gets to update its hover
    // state.
    for (Widget* child : children) child->mouseMove(x, y);
}

bool Container::mouseDown(int x, int y) {
    return firstChildTaking(children, [&](Widget& child) { return child.mouseDown(x, y); });
}

bool Container::mouseUp(int x, int y) {
    return firstChildTaking(children, [&](Widget& child) { return child.mouseUp(x, y); });
}

bool Container::charInput(WParam code, LParam flags) {
    return firstChildTaking(children, [&](Widget& child) { return child.charInput(code, flags); });
}

void Container::draw() {
    for (Widget* child : children) child->draw();
}

void Container::addChild(Widget* child) { children.push_back(child); }

bool Container::keyDownToChildren(WParam key, LParam flags) {
    return firstChildTaking(children, [&](Widget& child) { return child.keyDown(key, flags); });
}

bool Container::keyUpToChildren(WParam key, LParam flags) {
    return firstChildTaking(children, [&](Widget& child) { return child.keyUp(key, flags); });
}

}  // namespace UV

}  // namespace mapvane_internal
