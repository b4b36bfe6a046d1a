// What the window program does about errors the X server reports. Xlib's own
// handler ends the process, from inside whatever call met the error, with exit(),
// which tears the program down under a running analysis. An error about another
// program's window (a drag source gone before it was answered, say) is no reason
// to end: each is said as a warning and passed over. A lost connection to the
// server still ends the program, at once and without running exit handlers.
#pragma once

namespace mapvane_internal {

// Installs the handlers. GLFW sets Xlib's handler back to the default after some of
// its own calls, so the window program installs them again before every poll.
void passOverXErrors();

}  // namespace mapvane_internal
