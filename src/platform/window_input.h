// Packing of the window system's input into toolkit messages.
#pragma once

#include "toolkit/message.h"

namespace mapvane_internal {

// Cursor positions arrive as fractional client pixels; the toolkit takes whole
// pixels, counted from the top-left corner (floor, so -0.5 is -1, outside).
UV::Message cursorMessage(unsigned code, double x, double y);

// A key event packed like a classic key message: wParam the key code, lParam the
// repeat count 1, the scan code in bits 16-23, bit 30 set for a repeat and bit 31
// for a release.
UV::Message keyEventMessage(int key, int scancode, bool pressed, bool repeated);

}  // namespace mapvane_internal
