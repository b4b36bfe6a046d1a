/*
 * Turns cursor and key events into toolkit messages by flooring the coordinates and packing the
 * key flags into 32 bits.
 */
#include "platform/window_input.h"

#include <cmath>
#include <cstdint>

namespace mapvane_internal {

UV::Message cursorMessage(unsigned code, double x, double y) {
    return UV::mouseMessage(code, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

UV::Message keyEventMessage(int key, int scancode, bool pressed, bool repeated) {
    std::uint32_t flags = 1u;
    // Only the scan code's low eight bits are kept, so 0x148 is stored as 0x48 and never spills
    // into bit 24.
    flags |= (static_cast<std::uint32_t>(scancode) & 0xFFu) << 16;
    if (repeated) flags |= 1u << 30;
    if (!pressed) flags |= 1u << 31;
    const unsigned code = pressed ? UV::kKeyDownMessage : UV::kKeyUpMessage;
    return UV::keyMessage(code, static_cast<UV::WParam>(key < 0 ? 0 : key),
                          static_cast<UV::LParam>(flags));
}

}  // namespace mapvane_internal
