// Where the screens put their pictures and text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/screen_layout.h"
#include "viewer/screens.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Checks the pure layout and screen-choice functions against fixed numbers, with no window opened
// here. Each case calls its function while the table is built, and one loop compares the results,
// using the name to mark a failure.
struct PlaceCase {
    std::string name;
    PixelPoint actual;
    PixelPoint expected;
};

TEST(ScreenLayout, PlacesPicturesAndText) {
    // The welcome corner is half the window less 192 and 64: 1200 x 900 gives 600 - 192 = 408 and
    // 450 - 64 = 386. Halves truncate first, so 1185 x 861 starts from 592 and 430.
    const std::vector<PlaceCase> cases = {
        {"welcome picture", welcomePictureCorner(1200, 900), {408, 386}},
        {"welcome picture, odd sizes truncate", welcomePictureCorner(1185, 861), {400, 366}},
        {"loading picture at rest", loadingPictureCorner(1200, 900, 0), {408, 386}},
        // 16 sin(1.57) = 15.99..., truncated.
        {"loading picture near the top", loadingPictureCorner(1200, 900, 157), {408, 401}},
        // 16 sin(4.71) = -15.99..., truncated toward zero.
        {"loading picture near the bottom", loadingPictureCorner(1200, 900, 471), {408, 371}},
        {"text origin", screenTextOrigin(1185, 861), {592, 430}}};
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(c.actual.x, c.expected.x) << c.name;
        EXPECT_EQ(c.actual.y, c.expected.y) << c.name;
    }
}

TEST(ScreenChoice, FollowsTheJobFlags) {
    EXPECT_EQ(chooseScreen(false, false), Screen::Welcome);
    EXPECT_EQ(chooseScreen(false, true), Screen::Loading);
    EXPECT_EQ(chooseScreen(true, true), Screen::Results);
}

}  // namespace
