// What the tests do with X windows directly: find a top-level window by title,
// screenshot it, and ask it to close the way a window manager would.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

// Xlib's types without its macros, which clash with other headers.
struct _XDisplay;
using XDisplay = _XDisplay;
using XWindowId = unsigned long;

// A top-level window (a child of the root) titled `title` that is mapped; 0 if none.
XWindowId findMappedWindow(XDisplay* display, const std::string& title);

// The program's window: titled "Mapvane", or "Mapvane - <map name>" once a map shows.
XWindowId findProgramWindow(XDisplay* display);

// The window's current contents; false when it is gone or cannot be read.
bool grabWindow(XDisplay* display, XWindowId window, Picture& picture);

// Sends WM_DELETE_WINDOW, as a window manager does for the close button.
void requestClose(XDisplay* display, XWindowId window);

// Every top-level window that is mapped and managed like a window (not a popup
// such as a menu or a completion list), in stacking order.
std::vector<XWindowId> mappedTopLevelWindows(XDisplay* display);

// The first two messages of a drag and drop onto window at (x, y) of the screen, from
// a source window that is gone (a file manager that ended mid-drag): the target's
// answer goes to a window that no longer exists, and the server reports an error.
void offerDropFromAGoneWindow(XDisplay* display, XWindowId window, int x, int y);
