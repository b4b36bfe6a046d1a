// The summary above the map in the result image: the map name, four rows of
// figures (label at x 24, value at x 124, font 1) and the footer line. Positions
// are image pixels with y growing downward; text from the map is drawn plain.
#pragma once

#include <string>

#include "job/analysis_results.h"
#include "viewer/uv/drawing_interfaces.h"

struct SummaryRow {
    int y = 0;
    const char* label = "";
    std::string value;
};

std::string footerText();

// The four figure rows in drawing order.
void summaryRows(const MapSummary& summary, const AnalysisResults& results,
                 SummaryRow (&rows)[4]);

// Draws the name, the rows and the footer into an image imageHeight pixels high.
void drawSummaryPanel(UV::FontManager& fonts, const MapSummary& summary,
                      const AnalysisResults& results, int imageHeight);
