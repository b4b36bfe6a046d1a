// The page of controls: what is on it, where, and what a click on each control
// changes, driven through the toolkit's message hook.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "job/analysis_job.h"
#include "job_flags.h"
#include "toolkit/toolkit.h"
#include "viewer/controls.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

struct PageFixture : JobFlagsCleared {
    UV::Page page;
    ViewState view;
    ControlPage controls;

    void SetUp() override {
        // gtest calls only the most derived SetUp, so the base's has to be called by hand, and
        // before the page is built.
        JobFlagsCleared::SetUp();
        buildPage(page, view, controls);
    }

    // Press and release at (x, y), as the window delivers a click.
    void click(int x, int y) {
        // The move comes first so that the control under the point is hovered before the press, as
        // with a real pointer. A click at a point outside every box changes nothing.
        for (unsigned code :
             {UV::kMouseMoveMessage, UV::kLeftButtonDownMessage, UV::kLeftButtonUpMessage}) {
            const UV::Message message = UV::mouseMessage(code, x, y);
            UV::routeMessageToPage(&page, message.code, message.wParam, message.lParam);
        }
    }
};

struct ExpectedSwitch {
    std::string caption;
    int top;
    bool on;
};

// The tops are 60 pixels apart, save for a step of 80 between Bases at 330 and Blink Map at 410.
// The order matters beyond looks, since other checks reach the switches by index.
TEST_F(PageFixture, HoldsTheSwitchesInOrderAtTheirPlaces) {
    const std::vector<ExpectedSwitch> expected = {
        {"Watchtowers", 30, true},    {"Height", 90, true},      {"Openness", 150, true},
        {"Destructible", 210, false}, {"Pathing", 270, false},   {"Bases", 330, false},
        {"Blink Map", 410, false},    {"Siege Map", 470, false}, {"Regions", 530, false}};
    ASSERT_EQ(controls.switches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const UV::Switch& control = *controls.switches[i];
        EXPECT_EQ(control.caption, expected[i].caption);
        EXPECT_EQ(control.box.left, 16) << expected[i].caption;
        EXPECT_EQ(control.box.top, expected[i].top) << expected[i].caption;
        EXPECT_EQ(control.box.right, 36) << expected[i].caption;
        EXPECT_EQ(control.on, expected[i].on) << expected[i].caption;
    }
    // The view keeps plain pointers to these two switches, which lets a click on one turn the
    // other off. Adding a switch ahead of them shifts the indexes 6 and 7.
    EXPECT_EQ(view.blinkSwitch, controls.switches[6].get());
    EXPECT_EQ(view.siegeSwitch, controls.switches[7].get());
}

TEST_F(PageFixture, PlacesTheStepButtonsRightOfPathing) {
    ASSERT_EQ(controls.buttons.size(), 4u);
    const UV::Button& back = *controls.buttons[0];
    const UV::Button& forward = *controls.buttons[1];
    EXPECT_EQ(back.caption, "<");
    EXPECT_EQ(forward.caption, ">");
    EXPECT_EQ(back.box.left, 156);
    // The first button ends at 156 + 20 = 176, which leaves a gap of 8 before the second at 184.
    EXPECT_EQ(forward.box.left, 184);
    for (const UV::Button* b : {&back, &forward}) {
        EXPECT_EQ(b->box.top, 270);
        EXPECT_EQ(b->box.right - b->box.left, 20);
        EXPECT_EQ(b->box.bottom - b->box.top, 20);
    }
    // Page order: Pathing, "<", ">", then Bases.
    ASSERT_EQ(page.children.size(), 13u);
    EXPECT_EQ(page.children[5], controls.buttons[0].get());
    EXPECT_EQ(page.children[6], controls.buttons[1].get());
}

// The pointer to member lets one loop check a different flag of the view for each switch.
struct ToggleCase {
    std::string caption;
    int y;
    bool ViewState::*flag;
};

TEST_F(PageFixture, EachViewSwitchTogglesItsFlagAndMarksTheImageDirty) {
    // Blink Map and Siege Map are left out because they choose a heat mode between them instead of
    // toggling a flag of their own.
    const std::vector<ToggleCase> cases = {{"Watchtowers", 30, &ViewState::showWatchtowers},
                                           {"Height", 90, &ViewState::showHeight},
                                           {"Openness", 150, &ViewState::showOpenness},
                                           {"Destructible", 210, &ViewState::showDestructibles},
                                           {"Pathing", 270, &ViewState::showPathing},
                                           {"Bases", 330, &ViewState::showBases},
                                           {"Regions", 530, &ViewState::showRegions}};
    for (const ToggleCase& c : cases) {
        // The flags do not all start alike, so each is compared with its own earlier value.
        const bool before = view.*c.flag;
        imageDirty = false;
        // Ten pixels below the top is the middle of a box 20 pixels high, and x = 20 lies within
        // 16 to 36.
        click(20, c.y + 10);
        EXPECT_NE(view.*c.flag, before) << c.caption;
        EXPECT_TRUE(imageDirty) << c.caption;
        // Cleared again so that the second click has to set it by itself.
        imageDirty = false;
        click(20, c.y + 10);
        EXPECT_EQ(view.*c.flag, before) << c.caption << " clicked twice";
        EXPECT_TRUE(imageDirty) << c.caption;
    }
}

TEST_F(PageFixture, SiegeTurnsBlinkOffAndASecondClickShowsNoHeatMap) {
    // The y of 420 is in the Blink Map box (410 to 430), and 480 is in the Siege Map box (470 to
    // 490).
    click(20, 420);
    EXPECT_EQ(view.heatMode, BlinkHeat);
    EXPECT_TRUE(view.blinkSwitch->on);
    click(20, 480);
    EXPECT_EQ(view.heatMode, SiegeHeat);
    EXPECT_TRUE(view.siegeSwitch->on);
    EXPECT_FALSE(view.blinkSwitch->on);
    // A click on the active mode goes back to NoHeat; it does not bring back the Blink mode chosen
    // before.
    click(20, 480);
    EXPECT_EQ(view.heatMode, NoHeat);
    EXPECT_FALSE(view.siegeSwitch->on);
    EXPECT_FALSE(view.blinkSwitch->on);
}

TEST_F(PageFixture, BlinkTurnsSiegeOff) {
    click(20, 480);
    click(20, 420);
    EXPECT_EQ(view.heatMode, BlinkHeat);
    EXPECT_FALSE(view.siegeSwitch->on);
}

TEST_F(PageFixture, StepButtonsMoveThePairAndMarkTheImageDirty) {
    // No pairs are published here: forward leaves the mains list's index past its end.
    resultsReady = true;
    imageDirty = false;
    // The x of 190 falls in the forward button (184 to 204), and 160 below falls in the back
    // button (156 to 176); y = 280 is the middle of both.
    click(190, 280);
    EXPECT_EQ(view.selectedPair, 1);
    EXPECT_TRUE(imageDirty);
    click(160, 280);
    EXPECT_EQ(view.selectedPair, 0);
}

TEST_F(PageFixture, StepButtonsDoNothingWhileAJobHasNotPublishedItsPairs) {
    imageDirty = false;
    // The same clicks as in the test above, but resultsReady is not set here, so the pair stays at
    // 0 and no redraw is asked for.
    click(190, 280);
    click(190, 280);
    EXPECT_EQ(view.selectedPair, 0);
    EXPECT_FALSE(imageDirty);
}

// The panel's foot: "Open Map..." above "Save Image...", the last control; neither
// dirties the image, and each runs only what the window program gave it.
TEST_F(PageFixture, OpenMapAndSaveImageEndThePageAndRunTheirActionsWithoutDirtyingTheImage) {
    ASSERT_EQ(controls.buttons.size(), 4u);
    // The pointer to member names the action slot of the page that each button runs, so one loop
    // can serve both.
    struct FootButton {
        const char* caption;
        int top;
        std::function<void()> ControlPage::*action;
    };
    const FootButton foot[] = {{"Open Map...", 610, &ControlPage::openMap},
                               {"Save Image...", 660, &ControlPage::saveImage}};
    EXPECT_EQ(page.children.back(), controls.buttons[3].get());
    for (int k = 0; k < 2; ++k) {
        const FootButton& expected = foot[k];
        // The first two buttons are the step buttons, so the foot's pair is at indexes 2 and 3.
        const UV::Button& button = *controls.buttons[static_cast<std::size_t>(k) + 2];
        SCOPED_TRACE(expected.caption);
        EXPECT_EQ(button.caption, expected.caption);
        EXPECT_EQ(button.box.left, 16);
        EXPECT_EQ(button.box.top, expected.top);
        EXPECT_EQ(button.box.right, 16 + 182);
        EXPECT_EQ(button.box.bottom, expected.top + 28);

        click(100, expected.top + 10);  // nothing is set to run yet: nothing happens
        int runs = 0;
        // The slot is filled after the page was built, so the button has to look it up at the time
        // of the click.
        controls.*expected.action = [&runs] { ++runs; };
        imageDirty = false;
        click(16 + 182, expected.top + 28);  // the bottom-right corner pixel is inside
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(imageDirty);
        // The box is 28 high, so 30 below its top is 2 pixels past the bottom edge, and the count
        // stays at 1.
        click(100, expected.top + 30);  // below the box
        EXPECT_EQ(runs, 1);
        // The action holds a reference to runs, which ends with this round of the loop, so it is
        // removed first.
        controls.*expected.action = nullptr;
    }
}

}  // namespace
