/*
 * Defines the state the toolkit shares; setToolkitManagers only stores the two pointers, so both
 * drawers must outlive their use by the controls.
 */
#include "toolkit/toolkit.h"

namespace mapvane_internal {

namespace UV {

std::unique_ptr<Page> rootPage = std::make_unique<Page>();
std::unique_ptr<ButtonOwnerToken> buttonOwnerToken = std::make_unique<ButtonOwnerToken>();
FontManager* activeFontManager = nullptr;
RectManager* activeRectManager = nullptr;

void setToolkitManagers(FontManager* fontManager, RectManager* rectManager) {
    activeFontManager = fontManager;
    activeRectManager = rectManager;
}

}  // namespace UV

}  // namespace mapvane_internal
