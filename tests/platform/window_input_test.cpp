// The window system's input as toolkit messages.
#include <gtest/gtest.h>

#include "platform/window_input.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

TEST(WindowInput, CursorPositionsBecomeWholeClientPixels) {
    const UV::Message inside = cursorMessage(UV::kLeftButtonUpMessage, 25.75, 40.2);
    EXPECT_EQ(inside.code, UV::kLeftButtonUpMessage);
    EXPECT_EQ(UV::lowWord(inside.lParam), 25u);
    EXPECT_EQ(UV::highWord(inside.lParam), 40u);
    // Left of the client area: -1, which the widgets see as a large unsigned value.
    const UV::Message outside = cursorMessage(UV::kMouseMoveMessage, -0.5, 3.0);
    EXPECT_EQ(UV::lowWord(outside.lParam), 0xFFFFu);
}

TEST(WindowInput, KeyEventsCarryCodeAndFlags) {
    const UV::Message press = keyEventMessage(65, 38, true, false);
    EXPECT_EQ(press.code, UV::kKeyDownMessage);
    EXPECT_EQ(press.wParam, 65u);
    EXPECT_EQ(static_cast<std::uint32_t>(press.lParam), 0x00260001u);
    const UV::Message repeat = keyEventMessage(65, 38, true, true);
    EXPECT_EQ(static_cast<std::uint32_t>(repeat.lParam), 0x40260001u);
    const UV::Message release = keyEventMessage(65, 38, false, false);
    EXPECT_EQ(release.code, UV::kKeyUpMessage);
    EXPECT_EQ(static_cast<std::uint32_t>(release.lParam), 0x80260001u);
    // An unknown key (GLFW's -1) arrives as code 0.
    EXPECT_EQ(keyEventMessage(-1, 0, true, false).wParam, 0u);
}

}  // namespace
