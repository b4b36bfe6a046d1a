// The summary above the map: the texts of its rows and where each is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/summary_figures.h"
#include "drawing/summary_panel.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// One recorded text call. The text is a copy, so it stays valid after the caller's buffer is gone.
struct DrawnText {
    float x;
    float y;
    int font;
    std::string text;
};

// Keeps every text call instead of drawing it.
struct RecordingFonts : UV::FontManager {
    std::vector<DrawnText> drawn;
    // The prefix marks text that came through the formatting call. A panel that drew a map name
    // this way would record "format:100% Map" and fail the comparison. The variable arguments are
    // not read.
    void draw(float x, float y, int fontIndex, const char* format, ...) override {
        drawn.push_back({x, y, fontIndex, std::string("format:") + format});
    }
    void drawPlain(float x, float y, int fontIndex, const char* text) override {
        drawn.push_back({x, y, fontIndex, text});
    }
};

// Order matters as well as content. The size check returns from this function on a mismatch, which
// keeps the loop from indexing past the end of drawn; the calling test itself carries on.
void expectDrawn(const std::vector<DrawnText>& drawn, const std::vector<DrawnText>& expected) {
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(drawn[i].x, expected[i].x) << expected[i].text;
        EXPECT_EQ(drawn[i].y, expected[i].y) << expected[i].text;
        EXPECT_EQ(drawn[i].font, expected[i].font) << expected[i].text;
        EXPECT_EQ(drawn[i].text, expected[i].text);
    }
}

struct TextCase {
    std::string name;
    std::string actual;
    std::string expected;
};

TEST(SummaryTexts, ReadAsTheSummaryShowsThem) {
    // Totals lose their fraction and are not rounded, so 1234.9 reads 1234 and 2249.99 reads 2249.
    // The three spaces after each unit, including the last, are part of the text.
    const std::vector<TextCase> cases = {
        {"area", playableAreaText(100, 80), "100 x 80"},
        {"empty area", playableAreaText(0, 0), "0 x 0"},
        {"totals truncate", resourceTotalsText(1234.9f, 0.0f), "1234 M   0 G   "},
        {"gas truncates", resourceTotalsText(0.0f, 2249.99f), "0 M   2249 G   "},
        {"openness", opennessText(5.25f), "5.250000"},
        {"footer", footerText(), "SC Mapvane for HotS alpha, algorithms v1.6"}};
    for (const TextCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(SummaryPanel, DrawsNameRowsAndFooterAtTheirPlaces) {
    MapSummary summary;
    summary.playableWidth = 100;
    summary.playableHeight = 80;
    summary.averageOpenness = 3.5f;
    summary.mapName = "100% Map";  // drawn as it stands, never as a format
    AnalysisResults results;
    results.bases.resize(12);
    // The gas total keeps its default, which is why the row expected below ends in 0 G.
    results.totalMinerals = 1234.9f;
    RecordingFonts fonts;
    drawSummaryPanel(fonts, summary, results, 560);
    // Labels start at x 24 and values 100 further right. Rows step by 20 from y 60, and the footer
    // sits 20 above the given height: 560 - 20 = 540.
    const std::vector<DrawnText> expected = {
        {24, 34, 0, "100% Map"},
        {24, 60, 1, "Playable area"},
        {124, 60, 1, "100 x 80"},
        {24, 80, 1, "Bases identified"},
        {124, 80, 1, "12"},
        {24, 100, 1, "Total resources"},
        {124, 100, 1, "1234 M   0 G   "},
        {24, 120, 1, "Avg openness"},
        {124, 120, 1, "3.500000"},
        {24, 540, 1, "SC Mapvane for HotS alpha, algorithms v1.6"}};
    expectDrawn(fonts.drawn, expected);
}

// Instead of an empty "0 x 0" summary that looks like a map: which file, and why.
TEST(SummaryPanel, AfterAFailedLoadShowsTheFileAndTheReasonOnly) {
    // Both names hold a percent sign, so this path too must draw them as plain text. The playable
    // size stays at its default, yet no row may show it.
    MapSummary summary;
    summary.failedFileName = "100%.SC2Map";
    summary.failureReason = "Could not open map MPQ archive file 100%.SC2Map";
    RecordingFonts fonts;
    // The height of 256 puts the footer at 236, so it follows the window and not the number of
    // rows above it.
    drawSummaryPanel(fonts, summary, AnalysisResults{}, 256);
    const std::vector<DrawnText> expected = {
        {24, 34, 0, "100%.SC2Map"},
        {24, 60, 1, "Could not open map MPQ archive file 100%.SC2Map"},
        {24, 236, 1, "SC Mapvane for HotS alpha, algorithms v1.6"}};
    expectDrawn(fonts.drawn, expected);
}

TEST(SummaryPanel, AnEmptySummaryReadsZero) {
    // summaryRows fills an array the caller owns, in the order area, bases, resources, openness.
    // Default inputs must still give a readable value in all four.
    SummaryRow rows[4];
    summaryRows(MapSummary{}, AnalysisResults{}, rows);
    EXPECT_EQ(rows[0].value, "0 x 0");
    EXPECT_EQ(rows[1].value, "0");
    EXPECT_EQ(rows[2].value, "0 M   0 G   ");
    EXPECT_EQ(rows[3].value, "0.000000");
}

}  // namespace
