// When the loop draws another pass and when it may sleep until an event.
#include "viewer/idle_wait.h"

#include <gtest/gtest.h>

#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// A result screen drawn before, with nothing new since.
PassOutlook stillResults() {
    // The baseline of the table below: the same screen as last drawn and not the first pass, so a
    // case needs to set only what it is about.
    PassOutlook outlook;
    outlook.screen = Screen::Results;
    outlook.lastDrawn = Screen::Results;
    outlook.firstPass = false;
    return outlook;
}

struct OutlookCase {
    const char* description;
    PassOutlook outlook;
    bool passNeeded;
};

// Each case starts from a fresh baseline, so no flag leaks from one row into the next. The change
// is a plain function pointer, which only lambdas without captures convert to.
OutlookCase with(const char* description, void (*change)(PassOutlook&), bool passNeeded) {
    PassOutlook outlook = stillResults();
    change(outlook);
    return OutlookCase{description, outlook, passNeeded};
}

TEST(IdleWait, OnlyAStillWelcomeOrResultScreenWaits) {
    // The three rows that may wait come first; all later rows need a pass.
    const std::vector<OutlookCase> cases = {
        with(
            "a still result screen", [](PassOutlook&) {}, false),
        with(
            "a still welcome screen",
            [](PassOutlook& o) { o.screen = o.lastDrawn = Screen::Welcome; }, false),
        // The flag starts set and only the result screen clears it.
        with(
            "the welcome screen ignores the image flag",
            [](PassOutlook& o) {
                // Both screens are set together, or the row would also test a change of screen.
                // The same flag on the result screen does need a pass, as a later row checks.
                o.screen = o.lastDrawn = Screen::Welcome;
                o.imageDirty = true;
            },
            false),
        with(
            "the first pass", [](PassOutlook& o) { o.firstPass = true; }, true),
        with(
            "an event", [](PassOutlook& o) { o.eventsSeen = true; }, true),
        with(
            "a dirty result image", [](PassOutlook& o) { o.imageDirty = true; }, true),
        with(
            "the loading animation",
            [](PassOutlook& o) { o.screen = o.lastDrawn = Screen::Loading; }, true),
        with(
            "the job's end", [](PassOutlook& o) { o.lastDrawn = Screen::Loading; }, true),
        with(
            "pictures loaded instead of drawn",
            [](PassOutlook& o) {
                // A still welcome screen may wait, as the second row shows, so here the arrival
                // alone calls for the pass.
                o.screen = o.lastDrawn = Screen::Welcome;
                o.picturesArrived = true;
            },
            true),
        with(
            "a save waiting for the image", [](PassOutlook& o) { o.requestPending = true; }, true),
    };
    for (const OutlookCase& c : cases) {
        // The description names the failing row, and the remaining rows still run.
        EXPECT_EQ(nextPassNeeded(c.outlook), c.passNeeded) << c.description;
    }
}

}  // namespace
