/*
 * Replaces Xlib's two process-wide error handlers: one logs and lets the program go on, the other
 * logs and exits.
 */
#include "platform/x_errors.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "model/log.h"

namespace mapvane_internal {

namespace {

int warnOfXError(Display* display, XErrorEvent* error) {
    char text[256] = "";
    // An error handler must send the server no requests; this call only looks up text on the
    // client side.
    XGetErrorText(display, error->error_code, text, sizeof text);
    logWarning("The X server reported an error, passed over: %s (request %d, resource 0x%lx).\n",
               text, static_cast<int>(error->request_code), error->resourceid);
    return 0;
}

[[noreturn]] int endOnLostConnection(Display*) {
    logError("The connection to the X server was lost.\n");
    std::_Exit(1);
}

}  // namespace

void passOverXErrors() {
    XSetErrorHandler(warnOfXError);
    XSetIOErrorHandler(endOnLostConnection);
}

}  // namespace mapvane_internal
