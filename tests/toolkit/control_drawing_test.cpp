// What the switch and the button ask the two drawers to draw, recorded without OpenGL.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "support/recording_drawers.h"
#include "toolkit/button.h"
#include "toolkit/switch.h"
#include "toolkit/toolkit.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Draws through recorders installed as the active drawers, and unsets them after.
class ControlDrawing : public ::testing::Test {
  protected:
    void SetUp() override { UV::setToolkitManagers(&fonts, &rects); }
    // The recorders are members of the fixture, so the toolkit must let go of them before the
    // fixture is destroyed; gtest runs TearDown ahead of that.
    void TearDown() override { UV::setToolkitManagers(nullptr, nullptr); }
    RecordingRects rects;
    RecordingFonts fonts;
};

// The colour pair is passed twice, once for each side, so the shade changes only from top to
// bottom.
UV::Rect gradient(int l, int t, int r, int b, UV::Color32 top, UV::Color32 bottom) {
    return UV::Rect{l, t, r, b, top, bottom, top, bottom, true};
}

void expectSameRects(const std::vector<UV::Rect>& got, const std::vector<UV::Rect>& want) {
    // A fatal check here leaves only this helper, and the calling test goes on. It also keeps the
    // loop from indexing past the end of got.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].left, want[i].left);
        EXPECT_EQ(got[i].top, want[i].top);
        EXPECT_EQ(got[i].right, want[i].right);
        EXPECT_EQ(got[i].bottom, want[i].bottom);
        EXPECT_EQ(got[i].topLeftColor, want[i].topLeftColor);
        EXPECT_EQ(got[i].bottomLeftColor, want[i].bottomLeftColor);
        EXPECT_EQ(got[i].topRightColor, want[i].topRightColor);
        EXPECT_EQ(got[i].bottomRightColor, want[i].bottomRightColor);
        EXPECT_EQ(got[i].filled, want[i].filled);
    }
}

UV::WidgetDesc descAt(int x, int y) {
    UV::WidgetDesc desc;
    desc.x = static_cast<std::int16_t>(x);
    desc.y = static_cast<std::int16_t>(y);
    return desc;
}

constexpr UV::Color32 kOutline = 0xFF555555u;

TEST_F(ControlDrawing, SwitchDrawsGradientOutlineMarkAndCaption) {
    struct Case {
        std::string name;
        UV::ControlState state;
        bool on;
        std::vector<UV::Rect> expected;
    };
    // The switch's box is 20 pixels square: 16 + 20 = 36 across and 30 + 20 = 50 down. The mark is
    // not centred in it: it is inset 3 at the left and bottom (19 - 16, 50 - 47) and 4 at the top
    // and right (34 - 30, 36 - 32).
    const UV::Rect outline = UV::solidRect(16, 30, 36, 50, kOutline, false);
    const UV::Rect mark = UV::solidRect(19, 34, 32, 47, kOutline, true);
    // Hover and pressed share the lighter gradient, and only the normal state has the darker one.
    // The mark depends on the on flag alone and comes last, since a later rectangle covers an
    // earlier one.
    const std::vector<Case> cases = {
        {"normal and on",
         UV::ControlState::Normal,
         true,
         {gradient(16, 30, 36, 50, 0xFFD0D0D0u, 0xFFA0A0A0u), outline, mark}},
        {"hover and off",
         UV::ControlState::Hover,
         false,
         {gradient(16, 30, 36, 50, 0xFFFAFAFAu, 0xFFD2D2D2u), outline}},
        {"pressed and on",
         UV::ControlState::Pressed,
         true,
         {gradient(16, 30, 36, 50, 0xFFFAFAFAu, 0xFFD2D2D2u), outline, mark}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders outlive each case, so calls left from the previous one would spoil the
        // counts.
        rects.rects.clear();
        fonts.calls.clear();
        UV::Switch control(descAt(16, 30));
        control.setCaption("Watchtowers");
        control.state = c.state;
        control.on = c.on;
        control.draw();
        expectSameRects(rects.rects, c.expected);
        ASSERT_EQ(fonts.calls.size(), 1u);
        // The caption starts 8 pixels right of the box (36 + 8 = 44), and its y is the box's
        // bottom edge, 50.
        EXPECT_EQ(fonts.calls[0].x, 44.0f);
        EXPECT_EQ(fonts.calls[0].y, 50.0f);
        EXPECT_EQ(fonts.calls[0].font, 0);
        EXPECT_EQ(fonts.calls[0].text, "Watchtowers");
    }
}

// The recorder's draw formats its text as printf does, while drawPlain stores it untouched. A
// caption used as a format would have %s read an argument that was never passed.
TEST_F(ControlDrawing, CaptionWithPercentSignIsDrawnAsItStands) {
    UV::Switch control(descAt(16, 30));
    control.setCaption("100% %s");
    control.draw();
    ASSERT_EQ(fonts.calls.size(), 1u);
    EXPECT_EQ(fonts.calls[0].text, "100% %s");
}

TEST_F(ControlDrawing, ButtonCaptionSitsEightBelowTheMiddle) {
    UV::Button button(UV::buttonOwnerToken.get(), descAt(16, 660));
    button.resize(182, 28);
    button.setCaption("Save Image...");
    button.draw();
    // The resized box runs from 16 to 16 + 182 = 198 and from 660 to 660 + 28 = 688, with the
    // gradient below the outline.
    expectSameRects(rects.rects, {gradient(16, 660, 198, 688, 0xFFD0D0D0u, 0xFFA0A0A0u),
                                  UV::solidRect(16, 660, 198, 688, kOutline, false)});
    ASSERT_EQ(fonts.calls.size(), 1u);
    EXPECT_EQ(fonts.calls[0].x, 18.0f);
    // The middle of the box is (660 + 688) / 2 = 674, and 8 more gives 682. The x of 18 is 2
    // pixels inside the left edge.
    EXPECT_EQ(fonts.calls[0].y, 682.0f);
    EXPECT_EQ(button.desc.drawnRight, 198);  // the record keeps the box last drawn
}

TEST_F(ControlDrawing, NothingWithoutCaptionOrWhileDisabled) {
    UV::Switch plain(descAt(16, 30));
    plain.draw();
    EXPECT_TRUE(fonts.calls.empty());
    // A new switch starts on, so it draws gradient, outline and mark even with no caption.
    EXPECT_EQ(rects.rects.size(), 3u);

    rects.rects.clear();
    UV::Switch hidden(descAt(16, 30));
    hidden.setCaption("Height");
    hidden.enabled = false;
    hidden.draw();
    EXPECT_TRUE(rects.rects.empty());
    EXPECT_TRUE(fonts.calls.empty());
}

TEST_F(ControlDrawing, PageDrawsChildrenInTheOrderAdded) {
    UV::Switch first(descAt(16, 30));
    UV::Switch second(descAt(16, 90));
    first.setCaption("first");
    second.setCaption("second");
    UV::Page page;
    page.addChild(&first);
    page.addChild(&second);
    page.draw();
    ASSERT_EQ(fonts.calls.size(), 2u);
    EXPECT_EQ(fonts.calls[0].text, "first");
    EXPECT_EQ(fonts.calls[1].text, "second");
}

}  // namespace
