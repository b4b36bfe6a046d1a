/*
 * Writes the result image's text: either the map's name and figures or the notice of a failed
 * load, and the footer in both cases. An empty failure reason selects the figures. summaryRows
 * holds the rows' labels, formatted values and heights together, and drawFigures only places them
 * in two columns.
 */
#include "drawing/summary_panel.h"

#include "analysis/summary_figures.h"

namespace mapvane_internal {

namespace {

constexpr float kLabelX = 24.0f;
constexpr float kValueX = 124.0f;
constexpr float kNameY = 34.0f;
constexpr int kFooterRise = 20;  // footer baseline above the image's bottom edge
constexpr const char* kAlgorithmsVersion = "1.6";

}  // namespace

std::string footerText() {
    return std::string("SC Mapvane for HotS alpha, algorithms v") + kAlgorithmsVersion;
}

// The array is taken by reference with its size, so a caller's array must have exactly four
// elements to compile.
void summaryRows(const MapSummary& summary, const AnalysisResults& results, SummaryRow (&rows)[4]) {
    rows[0] = {60, "Playable area",
               playableAreaText(summary.playableWidth, summary.playableHeight)};
    // The base count and resources come from the results, the other figures from the summary, so
    // both arguments must describe the same map.
    rows[1] = {80, "Bases identified", std::to_string(results.bases.size())};
    rows[2] = {100, "Total resources", resourceTotalsText(results.totalMinerals, results.totalGas)};
    rows[3] = {120, "Avg openness", opennessText(summary.averageOpenness)};
}

namespace {

// Equals the y of the first row in summaryRows, so the two change together.
constexpr float kFailureReasonY = 60.0f;

void drawFailureNotice(UV::FontManager& fonts, const MapSummary& summary) {
    fonts.drawPlain(kLabelX, kNameY, UV::kLargeFont, summary.failedFileName.c_str());
    fonts.drawPlain(kLabelX, kFailureReasonY, UV::kSmallFont, summary.failureReason.c_str());
}

void drawFigures(UV::FontManager& fonts, const MapSummary& summary,
                 const AnalysisResults& results) {
    fonts.drawPlain(kLabelX, kNameY, UV::kLargeFont, summary.mapName.c_str());
    SummaryRow rows[4];
    summaryRows(summary, results, rows);
    for (const SummaryRow& row : rows) {
        const float y = static_cast<float>(row.y);
        fonts.drawPlain(kLabelX, y, UV::kSmallFont, row.label);
        fonts.drawPlain(kValueX, y, UV::kSmallFont, row.value.c_str());
    }
}

}  // namespace

void drawSummaryPanel(UV::FontManager& fonts, const MapSummary& summary,
                      const AnalysisResults& results, int imageHeight) {
    if (summary.failureReason.empty()) {
        drawFigures(fonts, summary, results);
    } else {
        drawFailureNotice(fonts, summary);
    }
    // An image 600 pixels high gets its footer at y 580. The temporary string lives until the call
    // returns.
    fonts.drawPlain(kLabelX, static_cast<float>(imageHeight - kFooterRise), UV::kSmallFont,
                    footerText().c_str());
}

}  // namespace mapvane_internal
