// Text drawn for real into an off-screen framebuffer and read back, in the headless
// EGL context the batch draws its pictures in: no X display is needed, so the tests
// run wherever Mesa does, and skip (saying why) only where no context opens.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/font_manager.h"
#include "drawing/headless_context.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;

// Pixel bounds of the ink of one colour class, in downward-y window pixels.
struct InkBox {
    int left = kWidth;
    int top = kHeight;
    int right = -1;
    int bottom = -1;
    int count = 0;
    void add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        ++count;
    }
};

class TextRendering : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!openHeadlessContext(context, unavailable)) return;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenTextures(1, &colorTexture);
        glBindTexture(GL_TEXTURE_2D, colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture,
                               0);
        glBindTexture(GL_TEXTURE_2D, 0);
        fonts = new FontManager;
        buildFonts(*fonts);
        ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ready) unavailable = "the framebuffer is incomplete";
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
        closeHeadlessContext(context);
    }
    void SetUp() override {
        if (!ready) GTEST_SKIP() << "no OpenGL context: " << unavailable;
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // White ink (text) and black ink (shadow) of the current picture.
    static void readInk(InkBox& white, InkBox& black) {
        std::vector<unsigned char> pixels(kWidth * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        for (int row = 0; row < kHeight; ++row) {
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char red = pixels[static_cast<size_t>((row * kWidth + x) * 4)];
                const int y = kHeight - 1 - row;
                if (red > 230) white.add(x, y);
                if (red < 25) black.add(x, y);
            }
        }
    }

    static inline HeadlessContext context;
    static inline std::string unavailable;
    static inline GLuint framebuffer = 0;
    static inline GLuint colorTexture = 0;
    static inline FontManager* fonts = nullptr;
    static inline bool ready = false;
};

TEST_F(TextRendering, WhiteTextSitsOnItsBaselineWithTheShadowOnePixelRightAndDown) {
    fonts->draw(20.0f, 60.0f, 0, "%s", "Hello");
    InkBox white;
    InkBox black;
    readInk(white, black);
    ASSERT_GT(white.count, 20);
    ASSERT_GT(black.count, 5);
    EXPECT_GE(white.left, 20);
    EXPECT_LE(white.right, 20 + 60);
    EXPECT_GE(white.top, 60 - 16);  // cap height of a 16 px font
    EXPECT_LE(white.bottom, 60);    // no descender in "Hello": ink ends on the baseline
    EXPECT_EQ(black.right, white.right + 1);
    EXPECT_EQ(black.bottom, white.bottom + 1);
}

TEST_F(TextRendering, SecondLineIsOneLineStepBelow) {
    fonts->draw(20.0f, 30.0f, 0, "H\nH");
    InkBox white;
    InkBox black;
    readInk(white, black);
    const int lineStep = static_cast<int>(16.0f / 0.63f);  // 25.4 px
    EXPECT_NEAR(white.bottom, 30 + lineStep, 1);
    EXPECT_NEAR(black.bottom, 30 + lineStep + 1, 1);
}

TEST_F(TextRendering, FontIndexOneAndAboveSelectTheSmallFont) {
    struct Case {
        int fontIndex;
        int minCap;
        int maxCap;
    };
    // The small font's capitals are 9.5 pixels tall unhinted (0.716 em at 10 points and
    // 96 dots per inch); the hints of Liberation Sans 1 round them to 9, those of
    // Liberation Sans 2 (fontconfig's "Arial" where both are installed) to 10.
    for (const Case& c : std::vector<Case>{{0, 10, 14}, {1, 8, 10}, {7, 8, 10}}) {
        SCOPED_TRACE(c.fontIndex);
        glClear(GL_COLOR_BUFFER_BIT);
        fonts->draw(20.0f, 60.0f, c.fontIndex, "H");
        InkBox white;
        InkBox black;
        readInk(white, black);
        const int cap = white.bottom - white.top + 1;
        EXPECT_GE(cap, c.minCap);
        EXPECT_LE(cap, c.maxCap);
    }
}

TEST_F(TextRendering, EmptyTextAndNoFormatDrawNothing) {
    fonts->draw(20.0f, 60.0f, 0, "%s", "");
    fonts->draw(20.0f, 60.0f, 0, nullptr);
    fonts->drawPlain(20.0f, 60.0f, 1, "");
    InkBox white;
    InkBox black;
    readInk(white, black);
    EXPECT_EQ(white.count, 0);
    EXPECT_EQ(black.count, 0);
}

TEST_F(TextRendering, BytesWithoutGlyphDrawTheHollowBox) {
    fonts->drawPlain(20.0f, 60.0f, 0, "\xC8\xFF");
    InkBox white;
    InkBox black;
    readInk(white, black);
    EXPECT_GT(white.count, 10);
    EXPECT_GE(white.top, 60 - 16);
    EXPECT_LE(white.bottom, 60);
}

TEST_F(TextRendering, LongFormattedTextIsCutAndPlainTextIsDrawnWhole) {
    // 256 characters: the format buffer keeps 255, so the W on the second line is cut.
    const std::string text = "H" + std::string(253, ' ') + "\nW";
    fonts->draw(0.0f, 30.0f, 0, "%s", text.c_str());
    InkBox cut;
    InkBox cutShadow;
    readInk(cut, cutShadow);
    glClear(GL_COLOR_BUFFER_BIT);
    fonts->drawPlain(0.0f, 30.0f, 0, text.c_str());
    InkBox whole;
    InkBox wholeShadow;
    readInk(whole, wholeShadow);
    EXPECT_GT(cut.count, 0);
    EXPECT_GT(whole.count, cut.count);
}

TEST_F(TextRendering, PercentSignsInPlainTextAreDrawnNotInterpreted) {
    fonts->drawPlain(20.0f, 60.0f, 0, "%s%n%d");
    InkBox plain;
    InkBox plainShadow;
    readInk(plain, plainShadow);
    EXPECT_GT(plain.count, 20);
}

}  // namespace
