// The summary above the map in the result image: the map name, four rows of
// figures (label at x 24, value at x 124, the small font) and the footer line; or, when
// the last load failed, the notice saying which file and why. Positions
// are image pixels with y growing downward; text from the map is drawn plain.
#pragma once

#include <string>

#include "model/analysis_results.h"
#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

struct SummaryRow {
    int y = 0;
    const char* label = "";
    std::string value;
};

std::string footerText();

// The four figure rows in drawing order.
void summaryRows(const MapSummary& summary, const AnalysisResults& results, SummaryRow (&rows)[4]);

// Draws the name, the rows and the footer into an image imageHeight pixels high.
// After a failed load it draws the failure notice in place of the name and rows:
// the file's name where the map name goes and the reason on the first row's line.
void drawSummaryPanel(UV::FontManager& fonts, const MapSummary& summary,
                      const AnalysisResults& results, int imageHeight);

}  // namespace mapvane_internal
