// Which legends the window lists for which views, and what the Blink and Siege
// legend gives as its range.
#include "drawing/legends.h"
#include "drawing/map_views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/heat_map.h"
#include "support/recording_drawers.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Asks legendsShown for the legends of hand-made view states and contexts, then compares titles,
// swatch texts and colours. Titles are compared as whole lists, so their order counts as well as
// their presence. The last test skips that choice and hands fixed legends to drawLegends, with
// recorders in place of real drawing, to check the layout.
std::vector<std::string> titlesOf(const std::vector<Legend>& legends) {
    std::vector<std::string> titles;
    for (const Legend& legend : legends) titles.push_back(legend.title);
    return titles;
}

ViewState nothingShown() {
    ViewState view;
    // These views are on in a new ViewState. Another view with a legend that starts switched on
    // must be cleared here too, or the tests that expect exactly one legend fail.
    view.showWatchtowers = view.showHeight = view.showOpenness = false;
    return view;
}

TEST(Legends, AreListedOnlyWhileTheirViewIsOn) {
    struct Case {
        const char* name;
        ViewState view;
        // Filled by position in the cases: the first flag stands for a measurement and brings up
        // Paths, the second for a located choke and brings up Main chokes.
        LegendContext context;
        std::vector<std::string> titles;
    };
    ViewState defaults;
    ViewState everything;
    everything.showDestructibles = everything.showPathing = true;
    everything.heatMode = SiegeHeat;
    ViewState watchtowersOnly = nothingShown();
    watchtowersOnly.showWatchtowers = true;
    const std::vector<Case> cases = {
        {"the views a map opens with",
         defaults,
         {false, true},
         {"Openness", "Height levels", "Main chokes"}},
        {"no choke found", defaults, {false, false}, {"Openness", "Height levels"}},
        {"every view",
         everything,
         {false, true},
         {"Openness", "Siege targets", "Height levels", "Destructible", "Paths", "Main chokes"}},
        {"a measurement shows the paths' colours", nothingShown(), {true, false}, {"Paths"}},
        {"watchtowers need none", watchtowersOnly, {false, false}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(titlesOf(legendsShown(c.view, c.context)), c.titles) << c.name;
    }
}

TEST(Legends, TheHeatLegendGivesTheRangeOfTheGridShown) {
    ViewState view = nothingShown();
    view.heatMode = BlinkHeat;
    std::vector<float> blink = {0.0f, 4.0f, 12.0f, 0.0f, 30.0f};
    // Zero cells are left out of the span, so the low end is 4 although the grid holds two zeros.
    const HeatSpan span = heatSpanOf(blink);
    EXPECT_EQ(span.low, 4.0f);
    EXPECT_EQ(span.high, 30.0f);
    LegendContext context;
    // The context holds a pointer to the grid, so blink must outlive it, and the refill further
    // down is seen without setting the context again.
    context.jumpMap = &blink;
    const std::vector<Legend> legends = legendsShown(view, context);
    ASSERT_EQ(legends.size(), 1u);
    const std::vector<LegendSwatch>& swatches = legends[0].swatches;
    ASSERT_EQ(swatches.size(), 3u);
    EXPECT_EQ(swatches.front().text, "4 (fewest)");
    // Expected colours come from heatColor itself, which ties the legend to the colour rule of the
    // map's cells.
    EXPECT_EQ(swatches.front().color, heatColor(4.0f));
    EXPECT_EQ(swatches.back().text, "30 (most)");
    EXPECT_EQ(swatches.back().color, heatColor(30.0f));

    // With only zeros there is no range to give. The legend is still listed, and its first swatch
    // says so.
    blink.assign(5, 0.0f);
    EXPECT_EQ(legendsShown(view, context)[0].swatches.front().text, "none on this map");
}

// The height legend lists levels 1 to the map's highest, three at the least, each in
// its colour, the highest marked as such.
TEST(Legends, TheHeightLegendListsTheMapsLevels) {
    ViewState view = nothingShown();
    view.showHeight = true;
    struct Case {
        int highest;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases{
        {0, {"level 1 (low)", "level 2", "level 3 (high)"}},
        {3, {"level 1 (low)", "level 2", "level 3 (high)"}},
        {4, {"level 1 (low)", "level 2", "level 3", "level 4 (high)"}},
    };
    for (const Case& c : cases) {
        LegendContext context;
        context.highestCliffLevel = c.highest;
        const std::vector<Legend> legends = legendsShown(view, context);
        ASSERT_EQ(legends.size(), 1u);
        std::vector<std::string> texts;
        for (const LegendSwatch& swatch : legends[0].swatches) texts.push_back(swatch.text);
        EXPECT_EQ(texts, c.texts) << c.highest;
        // The list starts at level 1, so its length is also the last level: four texts mean level
        // 4. The first argument is the colour kept for level 0 and has no effect here.
        EXPECT_EQ(legends[0].swatches.back().color,
                  heightColor(0xFF000000u, static_cast<int>(c.texts.size())));
    }
}

TEST(Legends, AreDrawnDownwardATitleThenOneSwatchARow) {
    RecordingRects rects;
    RecordingFonts fonts;
    const std::vector<Legend> legends = {
        Legend{"Paths", {{0xFF00FFFFu, "Air", false}, {0xFFFF00FFu, "Ground", false}}},
        Legend{"Main chokes", {{0xFFFF2020u, "main choke", true}}}};
    const int bottom = drawLegends(rects, fonts, legends, 100, 20);
    // Two titles and three swatch labels, in drawing order: Paths, Air, Ground, Main chokes, main
    // choke. Call 3 is therefore the second title, which must lie below the first legend's last
    // row.
    ASSERT_EQ(fonts.calls.size(), 5u);
    EXPECT_EQ(fonts.calls[0].text, "Paths");
    EXPECT_EQ(fonts.calls[1].text, "Air");
    EXPECT_GT(fonts.calls[1].x, 100.0f);
    EXPECT_GT(fonts.calls[2].y, fonts.calls[1].y);
    EXPECT_GT(fonts.calls[3].y, fonts.calls[2].y);
    // Two plain swatches, then the framed one: a frame and its fill.
    ASSERT_EQ(rects.rects.size(), 4u);
    EXPECT_EQ(rects.rects[0].topLeftColor, 0xFF00FFFFu);
    // Index 2 is the frame of the framed swatch; its fill follows and carries the legend's colour.
    EXPECT_EQ(rects.rects[3].topLeftColor, 0xFFFF2020u);
    // The returned y lies below the start of the last label, so it takes in the final row.
    EXPECT_GT(bottom, static_cast<int>(fonts.calls[4].y));
}

}  // namespace
