// The render pictures' colours: the configuration's named colours as bytes, and the
// two gradients built from them.
#include "drawing/render_colors.h"

#include <gtest/gtest.h>

#include "config/configuration.h"
#include "drawing/pair_readout.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

class RenderColors : public testing::Test {
  protected:
    // Runs once, before the first test of the suite. The calls to settingColor that pass no
    // configuration depend on settings being in place by then.
    static void SetUpTestSuite() { startUpSettings(); }
};

TEST_F(RenderColors, NamedColoursAndGradients) {
    struct Case {
        const char* description;
        UV::Color32 color;
        UV::Color32 expected;
    };
    // Colours read as alpha, red, green, blue. The first gradient segment spans a third of the
    // maximum, so 7/3 of 14 is a sixth, half way along it. For a share of 75, red is (255 + 128) /
    // 2 = 191.5, rounded up to 0xC0, and blue is 127.5, rounded up to 0x80. Dimming halves the
    // colour channels but leaves alpha at 0xFF.
    const Case cases[] = {
        {"a named colour, rounded to bytes", settingColor("pathingClear"), 0xFF00B300u},
        {"an unknown name is black", settingColor("noSuchColour"), 0xFF000000u},
        {"openness 0 is opennessLow", opennessGradientColor(0.0f, 14.0f), 0xFFE86419u},
        {"below 0 too", opennessGradientColor(-1.0f, 14.0f), 0xFFE86419u},
        {"a third of the maximum is opennessMid1", opennessGradientColor(14.0f / 3.0f, 14.0f),
         0xFF9BE170u},
        {"the maximum is opennessHigh", opennessGradientColor(14.0f, 14.0f), 0xFFFFB0C0u},
        {"and above it", opennessGradientColor(40.0f, 14.0f), 0xFFFFB0C0u},
        {"half way from low to mid1", opennessGradientColor(7.0f / 3.0f, 14.0f),
         blendColor(0xFFE86419u, 0xFF9BE170u, 0.5f)},
        {"a share of 50 is influence1", groundShareColor(50.0f), 0xFFFFFF00u},
        {"a share of 100 is influence2", groundShareColor(100.0f), 0xFF8080FFu},
        {"75 half way", groundShareColor(75.0f), 0xFFC0C080u},
        {"blending clamps its share", blendColor(0xFF000000u, 0xFFFFFFFFu, 2.0f), 0xFFFFFFFFu},
        {"dimmed is half as bright", dimmedColor(0xFFFF8000u), 0xFF804000u},
    };
    for (const Case& c : cases) EXPECT_EQ(c.color, c.expected) << c.description;
}

// A reader of shortest.png and of the window's read-out sees one colour per kind of walk.
TEST_F(RenderColors, ThePathColoursAreTheWindowsReadOutColours) {
    // The left side comes from the settings and the right side from constants, so a change to one
    // needs the same change to the other.
    EXPECT_EQ(settingColor("shortestPathGround"), kGroundLineColor);
    EXPECT_EQ(settingColor("shortestPathCWalk"), kCliffLineColor);
    EXPECT_EQ(settingColor("shortestPathAir"), kAirLineColor);
}

TEST_F(RenderColors, AColourOfTheSettingsFilesWins) {
    // A local configuration keeps the override away from the settings the other tests share.
    Configuration settings;
    settings.colors["pathingClear"] = Color{0.0f, 0.0f, 1.0f};
    EXPECT_EQ(settingColor(settings, "pathingClear"), 0xFF0000FFu);
    // With the entry gone the built-in colour returns, so the lookup must consult the map on each
    // call and not remember an earlier answer.
    settings.colors.erase("pathingClear");
    EXPECT_EQ(settingColor(settings, "pathingClear"), 0xFF00B300u);
}

}  // namespace
