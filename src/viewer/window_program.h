// The window program: opens the window, builds the fonts and the page of
// controls, and draws one screen per pass until the window is closed.
#pragma once

namespace mapvane_internal {

// initialPath, when not null, is handled as if it had been dropped on the window.
// Returns the process status: 0 after the window was closed (and any running job
// has ended), 1 when the window or its OpenGL context cannot be made.
int runWindowProgram(const char* initialPath);

}  // namespace mapvane_internal
