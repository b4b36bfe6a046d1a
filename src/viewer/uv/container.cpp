/*
 * Forwards input and drawing to child widgets in the order they were added. Presses, releases,
 * characters and keys stop at the first child that returns true, while pointer moves and drawing
 * reach every child.
 */
#include "viewer/uv/container.h"

namespace UV {

void Container::mouseMove(int x, int y) {
    for (Widget* child : children) {
        child->mouseMove(x, y);
    }
}

bool Container::mouseDown(int x, int y) {
    for (Widget* child : children) {
        if (child->mouseDown(x, y)) {
            return true;
        }
    }
    return false;
}

bool Container::mouseUp(int x, int y) {
    for (Widget* child : children) {
        if (child->mouseUp(x, y)) {
            return true;
        }
    }
    return false;
}

bool Container::charInput(WParam code, LParam flags) {
    for (Widget* child : children) {
        if (child->charInput(code, flags)) {
            return true;
        }
    }
    return false;
}

// Where children overlap, the later one is drawn on top, though mouseDown offers the press to the
// earlier one first.
void Container::draw() {
    for (Widget* child : children) {
        child->draw();
    }
}

void Container::addChild(Widget* child) { children.push_back(child); }

bool Container::keyDownToChildren(WParam key, LParam flags) {
    for (Widget* child : children) {
        if (child->keyDown(key, flags)) {
            return true;
        }
    }
    return false;
}

bool Container::keyUpToChildren(WParam key, LParam flags) {
    for (Widget* child : children) {
        if (child->keyUp(key, flags)) {
            return true;
        }
    }
    return false;
}

}  // namespace UV
