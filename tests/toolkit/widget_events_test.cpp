// The controls' hover, press and click rules, driven through the message hook the
// window procedure calls, with no drawing involved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/switch.h"
#include "toolkit/toolkit.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

using UV::ControlState;

// Tests hand a pointer to this log to the widget as its context, so the log is declared first and
// outlives the widget.
struct ActionLog {
    int calls = 0;
    bool onDuringLastCall = false;
};

// The cast to Switch holds only for a widget that is one; other widgets take countClick. Reading
// the flag inside the action shows whether the switch flips before or after the call.
void recordSwitchClick(UV::Widget& widget, void* context) {
    auto* log = static_cast<ActionLog*>(context);
    ++log->calls;
    log->onDuringLastCall = static_cast<UV::Switch&>(widget).on;
}

void countClick(UV::Widget&, void* context) { ++static_cast<ActionLog*>(context)->calls; }

// The context comes back to the action as an untyped pointer, so it must point to an ActionLog
// whenever one of the two actions above is given.
UV::WidgetDesc descAt(int x, int y, UV::WidgetAction action, void* context) {
    UV::WidgetDesc desc;
    desc.x = static_cast<std::int16_t>(x);
    desc.y = static_cast<std::int16_t>(y);
    desc.action = action;
    desc.context = context;
    return desc;
}

struct Step {
    unsigned code;
    int x;
    int y;
};

// Takes the route of a real window message, packing and unpacking of the coordinates included, and
// returns what the hook answers.
int send(UV::Page& page, const Step& step) {
    const UV::Message message = UV::mouseMessage(step.code, step.x, step.y);
    return UV::routeMessageToPage(&page, message.code, message.wParam, message.lParam);
}

constexpr unsigned kMove = UV::kMouseMoveMessage;
constexpr unsigned kDown = UV::kLeftButtonDownMessage;
constexpr unsigned kUp = UV::kLeftButtonUpMessage;

// The switch sits at (16, 30): its box spans 16..36 across and 30..50 down, edges included.
struct SwitchCase {
    std::string name;
    std::vector<Step> steps;
    int actions;
    bool onAfter;
    ControlState stateAfter;
};

// Each case starts with a new switch that is on, so one click leaves it off and two leave it on
// again. A press is not needed for a click: the cases that only send kUp still count one. The box
// includes its edges, so x = 36 is inside and 37 is outside. In the wrapped case 20 + 65536 =
// 65556, whose low 16 bits are 20 again, inside the box.
TEST(SwitchEvents, ClicksOnEveryReleaseOverTheBoxWhereverThePressBegan) {
    const std::vector<SwitchCase> cases = {
        {"hover, press, release inside",
         {{kMove, 20, 40}, {kDown, 20, 40}, {kUp, 20, 40}},
         1,
         false,
         ControlState::Hover},
        {"press outside, move in, release inside",
         {{kDown, 5, 5}, {kMove, 20, 40}, {kUp, 20, 40}},
         1,
         false,
         ControlState::Hover},
        {"press outside, release inside without a move",
         {{kDown, 5, 5}, {kUp, 20, 40}},
         1,
         false,
         ControlState::Hover},
        {"press inside, move away, release outside",
         {{kMove, 20, 40}, {kDown, 20, 40}, {kMove, 100, 100}, {kUp, 100, 100}},
         0,
         true,
         ControlState::Normal},
        {"two clicks flip it back", {{kUp, 20, 40}, {kUp, 20, 40}}, 2, true, ControlState::Hover},
        {"release on the bottom-right corner pixel",
         {{kUp, 36, 50}},
         1,
         false,
         ControlState::Hover},
        {"release on the top-left corner pixel", {{kUp, 16, 30}}, 1, false, ControlState::Hover},
        {"release one pixel right of the box", {{kUp, 37, 40}}, 0, true, ControlState::Normal},
        {"release one pixel below the box", {{kUp, 20, 51}}, 0, true, ControlState::Normal},
        {"release one pixel left of the box", {{kUp, 15, 40}}, 0, true, ControlState::Normal},
        {"only the low 16 bits of a coordinate count",
         {{kUp, 20 + 65536, 40}},
         1,
         false,
         ControlState::Hover},
        {"hover then move away", {{kMove, 20, 40}, {kMove, 0, 0}}, 0, true, ControlState::Normal},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        ActionLog log;
        // A fresh log, switch and page for each case keep hover, press and click counts from
        // carrying over.
        UV::Switch control(descAt(16, 30, recordSwitchClick, &log));
        UV::Page page;
        page.addChild(&control);
        for (const Step& step : c.steps) {
            EXPECT_EQ(send(page, step), 0);  // mouse messages are never reported handled
        }
        EXPECT_EQ(log.calls, c.actions);
        EXPECT_EQ(control.on, c.onAfter);
        EXPECT_EQ(control.state, c.stateAfter);
    }
}

TEST(SwitchEvents, StaysPressedWhileThePointerIsAwayUntilTheRelease) {
    ActionLog log;
    UV::Switch control(descAt(16, 30, recordSwitchClick, &log));
    UV::Page page;
    page.addChild(&control);
    send(page, {kMove, 20, 40});
    send(page, {kDown, 20, 40});
    // Leaving the box ends a plain hover, but a pressed switch keeps its look until the button
    // comes up. That release at (200, 200) is outside, so it returns the state to Normal without a
    // click.
    send(page, {kMove, 200, 200});
    EXPECT_EQ(control.state, ControlState::Pressed);
    send(page, {kUp, 200, 200});
    EXPECT_EQ(control.state, ControlState::Normal);
    EXPECT_EQ(log.calls, 0);
}

TEST(SwitchEvents, ActionSeesTheStateFromBeforeTheClick) {
    ActionLog log;
    UV::Switch control(descAt(16, 30, recordSwitchClick, &log));
    // The switch is called directly here, since the page hook answers 0 for mouse messages and
    // would hide the true that a handled release returns.
    EXPECT_TRUE(control.mouseUp(20, 40));
    // The flag flips after the action returns: the action still reads on as true, and the switch
    // is off afterwards. An action that needs the new value has to negate what it reads.
    EXPECT_TRUE(log.onDuringLastCall);
    EXPECT_FALSE(control.on);
}

TEST(SwitchEvents, DisabledSwitchIgnoresEverything) {
    ActionLog log;
    UV::Switch control(descAt(16, 30, recordSwitchClick, &log));
    control.enabled = false;
    control.mouseMove(20, 40);
    // The point lies inside the box, so it is the enabled flag alone that turns these calls away.
    EXPECT_FALSE(control.mouseDown(20, 40));
    EXPECT_FALSE(control.mouseUp(20, 40));
    EXPECT_EQ(control.state, ControlState::Normal);
    EXPECT_EQ(log.calls, 0);
    EXPECT_TRUE(control.on);
}

// The resized box spans 156 to 176 and 270 to 290, so (160, 280) is inside. The state therefore
// becomes Hover, although without an action the release is reported as not handled.
TEST(ButtonEvents, ReleaseOverAButtonWithoutActionIsNotHandled) {
    UV::Button button(UV::buttonOwnerToken.get(), descAt(156, 270, nullptr, nullptr));
    button.resize(20, 20);
    EXPECT_FALSE(button.mouseUp(160, 280));
    EXPECT_EQ(button.state, ControlState::Hover);
}

TEST(ButtonEvents, BoxIsFortyEightSquareUntilResized) {
    UV::Button button(UV::buttonOwnerToken.get(), descAt(16, 660, nullptr, nullptr));
    // The point is the far corner of the default box, 16 + 48 = 64 and 660 + 48 = 708, and edges
    // count as inside.
    EXPECT_TRUE(UV::isInside(button.box, 64, 708));
    button.resize(182, 28);
    // Resizing keeps the top-left corner and moves the other: 16 + 182 = 198 and 660 + 28 = 688.
    // One pixel further, 199, is outside.
    EXPECT_EQ(button.box.right, 198);
    EXPECT_EQ(button.box.bottom, 688);
    EXPECT_TRUE(UV::isInside(button.box, 198, 688));
    EXPECT_FALSE(UV::isInside(button.box, 199, 688));
}

// Two buttons over the same spot: the page stops at the first that handles the
// release, and a button without an action lets the release go on.
TEST(PageForwarding, ReleaseStopsAtTheFirstChildThatHandlesIt) {
    struct Case {
        std::string name;
        bool firstHasAction;
        int firstCalls;
        int secondCalls;
    };
    const std::vector<Case> cases = {
        {"first handles it", true, 1, 0},
        {"first has no action", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionLog first;
        ActionLog second;
        // Both default boxes run from 10 to 58 each way, so the release at (20, 20) falls in both,
        // and the order of adding decides which button is asked first.
        UV::Button a(UV::buttonOwnerToken.get(),
                     descAt(10, 10, c.firstHasAction ? countClick : nullptr, &first));
        UV::Button b(UV::buttonOwnerToken.get(), descAt(10, 10, countClick, &second));
        UV::Page page;
        page.addChild(&a);
        page.addChild(&b);
        // Some button handles the release in both cases, so the page answers true; the two logs
        // tell which one it was.
        EXPECT_TRUE(page.mouseUp(20, 20));
        EXPECT_EQ(first.calls, c.firstCalls);
        EXPECT_EQ(second.calls, c.secondCalls);
    }
}

// Records the key traffic that gets past the controls ahead of it on the page.
struct KeyProbe : UV::Widget {
    void mouseMove(int, int) override {}
    bool mouseDown(int, int) override { return false; }
    bool mouseUp(int, int) override { return false; }
    bool keyDown(UV::WParam key, UV::LParam) override { return record('d', key); }
    bool keyUp(UV::WParam key, UV::LParam) override { return record('u', key); }
    bool charInput(UV::WParam code, UV::LParam) override { return record('c', code); }
    void draw() override {}
    // Appends two characters for each message, the kind and then the key, which suits the plain
    // ASCII keys sent here. The false answer means the probe never claims a message.
    bool record(char kind, UV::WParam value) {
        seen.push_back(kind);
        seen.push_back(static_cast<char>(value));
        return false;
    }
    std::string seen;
};

TEST(PageForwarding, KeyAndCharacterMessagesReachTheControlsButNoneHandlesThem) {
    ActionLog log;
    UV::Switch control(descAt(16, 30, recordSwitchClick, &log));
    UV::Button button(UV::buttonOwnerToken.get(), descAt(16, 660, countClick, &log));
    KeyProbe probe;
    UV::Page page;
    page.addChild(&control);
    page.addChild(&button);
    // The probe is added last, so it sees only what the switch and the button let through.
    page.addChild(&probe);
    const std::vector<UV::Message> messages = {
        UV::keyMessage(UV::kKeyDownMessage, 'A', 0x1E0001),
        UV::keyMessage(UV::kKeyUpMessage, 'A', 0xC01E0001), UV::characterMessage('a', 0x1E0001),
        UV::Message{0x0005, 0, UV::packPoint(800, 600)},  // a message the toolkit does not know
    };
    for (const UV::Message& m : messages) {
        EXPECT_EQ(UV::routeMessageToPage(&page, m.code, m.wParam, m.lParam), 0) << m.code;
    }
    // The pairs read d and A for key down, u and A for key up, c and a for the character. The
    // fourth message adds nothing, because the page does not pass it on as a key.
    EXPECT_EQ(probe.seen, "dAuAca");
    EXPECT_EQ(log.calls, 0);
    EXPECT_TRUE(control.on);
}

TEST(RouteMessage, NoPageHandlesNothing) {
    // The point would lie on a switch at the usual place, but a null page is accepted and answered
    // with 0.
    EXPECT_EQ(UV::routeMessageToPage(nullptr, kUp, 0, UV::packPoint(20, 40)), 0);
}

TEST(MessageForm, PointsPackLowWordXHighWordY) {
    struct Case {
        int x;
        int y;
        unsigned low;
        unsigned high;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0},
        {1183, 860, 1183, 860},
        {65535, 65535, 65535, 65535},
        {-1, -2, 65535, 65534},  // a drag past the top-left edge wraps, as the widgets expect
    };
    for (const Case& c : cases) {
        // Each coordinate keeps only its low 16 bits, so -1 is read back as 65535 and -2 as 65534.
        const UV::LParam packed = UV::packPoint(c.x, c.y);
        EXPECT_EQ(UV::lowWord(packed), c.low) << c.x;
        EXPECT_EQ(UV::highWord(packed), c.high) << c.y;
    }
}

}  // namespace
