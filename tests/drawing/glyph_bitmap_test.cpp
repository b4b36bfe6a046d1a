// Glyph rasterising and texel layout of the fonts, with FreeType and no OpenGL.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/font_manager.h"
#include "drawing/glyph_bitmap.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Checks how glyphs are rasterised from a real font face and how their grey pixels are packed into
// two-channel texels. The fixture opens FreeType and the face that fontconfig matches for Arial,
// and its tests pass that face to the rasteriser. The GlyphTexels tests build their input by hand
// and need no font. Since the matched font can differ between machines, the glyph tests check
// bounds and relations rather than exact bitmaps.
class GlyphBitmaps : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string path = findFontFile("Arial");
        ASSERT_FALSE(path.empty()) << "fontconfig matches no file for Arial";
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
        // Sizes are in 64ths of a point: 16 points at 96 dpi give 16 * 96 / 72, about 21.3 pixels
        // to the em.
        FT_Set_Char_Size(face, 16 * 64, 16 * 64, 96, 96);
    }
    void TearDown() override {
        // Runs even when an assertion in SetUp has failed, so either handle may still be null. The
        // face goes first because FT_Done_FreeType also destroys the library's remaining faces.
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

int inkCount(const GlyphBitmap& glyph) {
    return static_cast<int>(
        std::count_if(glyph.grey.begin(), glyph.grey.end(), [](unsigned char v) { return v > 0; }));
}

TEST_F(GlyphBitmaps, PrintableLettersHaveInkAndSpaceHasOnlyAdvance) {
    struct Case {
        unsigned code;
        bool inked;
        int minRows;  // in pixels at 16 px
    };
    const std::vector<Case> cases = {
        {'A', true, 10}, {'g', true, 10}, {'|', true, 12}, {'.', true, 1}, {' ', false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.code));
        const GlyphBitmap glyph = rasteriseGlyph(face, c.code);
        EXPECT_EQ(inkCount(glyph) > 0, c.inked);
        EXPECT_GE(glyph.rows, c.minRows);
        EXPECT_GT(glyph.advance, 0);
        EXPECT_EQ(glyph.grey.size(), static_cast<size_t>(glyph.width * glyph.rows));
    }
}

TEST_F(GlyphBitmaps, DescenderReachesBelowTheBaseline) {
    const GlyphBitmap g = rasteriseGlyph(face, 'g');
    const GlyphBitmap x = rasteriseGlyph(face, 'x');
    // top counts rows from the baseline up to the bitmap's upper edge, so top - rows is its lower
    // edge: negative under the baseline, 0 when the letter stands on it.
    EXPECT_LT(g.top - g.rows, 0);
    EXPECT_EQ(x.top - x.rows, 0);
}

TEST_F(GlyphBitmaps, PlaceholderIsAHollowBox) {
    const GlyphBitmap box = placeholderGlyph(face);
    ASSERT_GE(box.width, 3);
    ASSERT_GE(box.rows, 3);
    auto at = [&](int i, int j) { return box.grey[static_cast<size_t>(i + j * box.width)]; };
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_EQ(at(box.width - 1, box.rows - 1), 255);
    EXPECT_EQ(at(box.width / 2, 0), 255);
    EXPECT_EQ(at(box.width / 2, box.rows / 2), 0);
    EXPECT_GT(box.advance, box.width);
}

TEST(GlyphTexels, PadToPowersOfTwoWithBothChannelsGrey) {
    GlyphBitmap glyph;
    glyph.width = 3;
    glyph.rows = 5;
    // Values 1 to 15 run row by row and none is 0, so a 0 in the texels can only be padding.
    // Column 2 of row 1 is k = 2 + 3 * 1 = 5, value 6.
    for (int k = 0; k < 15; ++k) glyph.grey.push_back(static_cast<unsigned char>(k + 1));
    int w = 0;
    int h = 0;
    const std::vector<unsigned char> texels = glyphTexels(glyph, w, h);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 8);
    ASSERT_EQ(texels.size(), 4u * 8u * 2u);
    // Rows are now 4 texels wide with two bytes each, so this texel starts at byte (2 + 4) * 2 =
    // 12.
    EXPECT_EQ(texels[(2 + 4 * 1) * 2], 6);  // column 2, row 1
    EXPECT_EQ(texels[(2 + 4 * 1) * 2 + 1], 6);
    EXPECT_EQ(texels[(3 + 4 * 1) * 2], 0);      // padding column
    EXPECT_EQ(texels[(0 + 4 * 5) * 2 + 1], 0);  // padding row
}

TEST(GlyphTexels, PowerOfTwoSizes) {
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {1, 1},   {2, 2},
                                                    {3, 4}, {16, 16}, {17, 32}};
    for (const auto& [n, want] : cases) {
        EXPECT_EQ(nextPowerOfTwo(n), want) << n;
    }
}

}  // namespace
