/*
 * Unpacks a message, passes it to the page method for its kind, and turns the answer into 1 or 0.
 */
#include "toolkit/toolkit.h"

namespace mapvane_internal {

namespace UV {

int routeMessage(void* /*window*/, unsigned message, WParam wParam, LParam lParam) {
    return routeMessageToPage(rootPage.get(), message, wParam, lParam);
}

int routeMessageToPage(Page* page, unsigned message, WParam wParam, LParam lParam) {
    if (page == nullptr) {
        return 0;
    }
    // For lParam 0x001E0010 this gives x 16 and y 30; key messages carry flags in the same bits,
    // so only the mouse cases use the result.
    const int x = static_cast<int>(lowWord(lParam));
    const int y = static_cast<int>(highWord(lParam));
    switch (message) {
        case kKeyDownMessage:
            return page->keyDownToChildren(wParam, lParam) ? 1 : 0;
        case kKeyUpMessage:
            return page->keyUpToChildren(wParam, lParam) ? 1 : 0;
        case kCharacterMessage:
            return page->charInput(wParam, lParam) ? 1 : 0;
        case kMouseMoveMessage:
            page->mouseMove(x, y);
            // Moves report 0 whatever the page did, so the window procedure still sees them.
            return 0;
        case kLeftButtonDownMessage:
            return page->mouseDown(x, y) ? 1 : 0;
        case kLeftButtonUpMessage:
            // A click is never reported as handled, so the window sees every release.
            page->mouseUp(x, y);
            return 0;
        default:
            return 0;
    }
}

}  // namespace UV

}  // namespace mapvane_internal
