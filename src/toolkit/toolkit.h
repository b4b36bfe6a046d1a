// The toolkit's process-wide state and the hook the window procedure calls first.
//
// rootPage and buttonOwnerToken exist from static initialisation until exit; the
// controls added to the page are not owned by it and live until exit. The two
// active drawers are unset until setToolkitManagers.
#pragma once

#include <memory>

#include "toolkit/button.h"
#include "toolkit/container.h"
#include "toolkit/drawing_interfaces.h"
#include "toolkit/message.h"

namespace mapvane_internal {

namespace UV {

extern std::unique_ptr<Page> rootPage;
extern std::unique_ptr<ButtonOwnerToken> buttonOwnerToken;
extern FontManager* activeFontManager;
extern RectManager* activeRectManager;

void setToolkitManagers(FontManager* fontManager, RectManager* rectManager);

// Offers one message to the root page; non-zero means handled, and the window
// procedure then stops. Returns 0 for every message while there is no root page.
// `window` is the platform's window handle, passed through unread.
int routeMessage(void* window, unsigned message, WParam wParam, LParam lParam);
// The same routing onto any page (the hook uses rootPage).
int routeMessageToPage(Page* page, unsigned message, WParam wParam, LParam lParam);

}  // namespace UV

}  // namespace mapvane_internal
