// The window's first size and place on screens of every size, and its title.
#include "viewer/window_fitting.h"

#include <gtest/gtest.h>

#include <vector>

#include "viewer/window_title.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Feeds a wanted window, a work area and frame sizes to fitWindowToWorkArea and compares the
// resulting place; a second test covers the title. The cases show the size shrinking only where
// the frame would not fit, and the corner staying inside the work area.
TEST(WindowFitting, OpensNoLargerThanTheWorkAreaWithItsFrameInside) {
    struct Case {
        const char* name;
        ScreenRectangle work;
        FrameExtents frame;
        WindowPlace expected;
    };
    const std::vector<Case> cases = {
        {"a large screen keeps the size", {0, 0, 1920, 1050}, {2, 30, 2, 2}, {0, 0, 1200, 900}},
        {"a laptop's 1366 x 768 less a panel",
         {0, 0, 1366, 740},
         {2, 30, 2, 2},
         {0, 0, 1200, 740 - 32}},
        {"no window manager, a small screen", {0, 0, 1024, 700}, {}, {0, 0, 1024, 700}},
        {"a work area right of a dock", {64, 0, 1000, 800}, {}, {64, 0, 1000, 800}},
    };
    for (const Case& c : cases) {
        // Each case asks for 1200 x 900 at the work area's corner. On the laptop the height is cut
        // to 740 - 30 - 2 = 708, while 1200 still fits in 1366 - 4 = 1362.
        const WindowPlace place =
            fitWindowToWorkArea(WindowPlace{c.work.left, c.work.top, 1200, 900}, c.work, c.frame);
        EXPECT_EQ(place.width, c.expected.width) << c.name;
        EXPECT_EQ(place.height, c.expected.height) << c.name;
        EXPECT_EQ(place.left, c.expected.left) << c.name;
        EXPECT_EQ(place.top, c.expected.top) << c.name;
    }
    // A frame that would stick out below or right is moved to the work area's corner.
    const WindowPlace moved = fitWindowToWorkArea(WindowPlace{500, 300, 800, 600},
                                                  ScreenRectangle{0, 0, 1024, 768}, FrameExtents{});
    EXPECT_EQ(moved.left, 0);
    EXPECT_EQ(moved.top, 0);
}

TEST(WindowTitle, NamesTheMapShown) {
    EXPECT_EQ(windowTitleFor(""), "Mapvane");
    EXPECT_EQ(windowTitleFor("Ley Lines AIE"), "Mapvane - Ley Lines AIE");
}

}  // namespace
