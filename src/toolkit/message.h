// The message form the toolkit's hook reads: a message code with two parameters,
// packed the way a classic window procedure receives them, so the platform layer
// turns its own input callbacks into this form and the toolkit stays independent
// of any window system.
//
// Mouse messages carry client-area pixel coordinates from the top-left corner in
// lParam: x in the low 16 bits, y in the next 16. Key messages carry the key code
// in wParam and the key flags in lParam; the character message carries the
// character code in wParam and its flags in lParam.
#pragma once

#include <cstdint>

namespace mapvane_internal {

namespace UV {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;

// Message codes, valued as a classic window procedure numbers them.
constexpr unsigned kKeyDownMessage = 0x0100;
constexpr unsigned kKeyUpMessage = 0x0101;
constexpr unsigned kCharacterMessage = 0x0102;
constexpr unsigned kMouseMoveMessage = 0x0200;
constexpr unsigned kLeftButtonDownMessage = 0x0201;
constexpr unsigned kLeftButtonUpMessage = 0x0202;

struct Message {
    unsigned code = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

// Low 16 bits of x, then low 16 bits of y; negative coordinates wrap to large
// unsigned ones, as the widgets compare them unsigned.
inline LParam packPoint(int x, int y) {
    const std::uint32_t low = static_cast<std::uint32_t>(x) & 0xFFFFu;
    const std::uint32_t high = static_cast<std::uint32_t>(y) & 0xFFFFu;
    return static_cast<LParam>((high << 16) | low);
}
inline unsigned lowWord(LParam value) {
    return static_cast<unsigned>(static_cast<std::uintptr_t>(value) & 0xFFFFu);
}
inline unsigned highWord(LParam value) {
    return static_cast<unsigned>((static_cast<std::uintptr_t>(value) >> 16) & 0xFFFFu);
}

// code is one of the three mouse codes; x and y are client pixels from the top-left.
inline Message mouseMessage(unsigned code, int x, int y) {
    return Message{code, 0, packPoint(x, y)};
}
inline Message keyMessage(unsigned code, WParam key, LParam flags) {
    return Message{code, key, flags};
}
inline Message characterMessage(WParam characterCode, LParam flags) {
    return Message{kCharacterMessage, characterCode, flags};
}

}  // namespace UV

}  // namespace mapvane_internal
