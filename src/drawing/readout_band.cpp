/*
 * Builds the text of the read-out and draws it, in two separate steps. readoutText picks the
 * strings from what the overlays hold, preferring a finished measurement to a lone point A and
 * that to the hint. drawReadout then needs nothing but the resulting ReadoutText and a corner to
 * start from.
 */
#include "drawing/readout_band.h"

#include <cstdio>

#include "drawing/pair_readout.h"

namespace mapvane_internal {

namespace {

constexpr int kFigureColumn = 215;  // the three figures start this far apart
constexpr int kSquareSize = 10;
constexpr int kSquareGap = 14;  // figure text right of its square
constexpr UV::Color32 kFigureColors[] = {kAirLineColor, kGroundLineColor, kCliffLineColor};

std::string pointText(const char* name, float x, float y) {
    char text[64];
    // snprintf cuts the text at 63 characters and still ends it with a null.
    std::snprintf(text, sizeof text, "%s (%.1f, %.1f)", name, static_cast<double>(x),
                  static_cast<double>(y));
    return text;
}

// Columns and rows count from the playable area's lowest cell, so column 3, row 2 adds 3 to x and
// 2 to y of playableLowCell.
MapPoint cellCentre(const MapAnalysis& map, const MapCell& cell) {
    MapPoint point;
    point.x = map.playableLowCell.x + static_cast<float>(cell.column);
    point.y = map.playableLowCell.y + static_cast<float>(cell.row);
    return point;
}

}  // namespace

ReadoutText readoutText(const MapAnalysis& map, const std::vector<StartDistanceGrid>& starts,
                        const ViewState& view, const MapOverlays& overlays) {
    ReadoutText text;
    if (overlays.hovered) {
        text.lines = cellReadoutLines(map, starts, view, *overlays.hovered);
    } else {
        text.lines.push_back(kPointAtMapHint);
    }
    if (overlays.measurement) {
        const std::vector<std::string> lines = measurementLines(*overlays.measurement);
        // The first line is the title and the rest are figures, so measurementLines must return at
        // least one line.
        text.measurementTitle = lines[0];
        text.figures.assign(lines.begin() + 1, lines.end());
    } else if (overlays.pointA) {
        const MapPoint a = cellCentre(map, *overlays.pointA);
        text.measurementTitle = pointText("A", a.x, a.y) + ": click another cell for B.";
    } else {
        text.measurementTitle = kMeasureHint;
    }
    return text;
}

int drawReadout(UV::RectManager& rects, UV::FontManager& fonts, const ReadoutText& text, int left,
                int top) {
    int baseline = top;
    for (const std::string& line : text.lines) {
        // The step comes before the drawing: with top at 100 and two lines, the baselines are 116
        // and 132, the title's 148 and the figures' 164.
        baseline += kReadoutLineStep;
        fonts.drawPlain(static_cast<float>(left), static_cast<float>(baseline), UV::kSmallFont,
                        line.c_str());
    }
    baseline += kReadoutLineStep;
    fonts.drawPlain(static_cast<float>(left), static_cast<float>(baseline), UV::kSmallFont,
                    text.measurementTitle.c_str());
    if (text.figures.empty()) return baseline;
    baseline += kReadoutLineStep;
    // The limit of 3 matches kFigureColors, which is indexed by k below; further figures would
    // read past its end.
    for (std::size_t k = 0; k < text.figures.size() && k < 3; ++k) {
        const int x = left + static_cast<int>(k) * kFigureColumn;
        rects.drawRect(UV::solidRect(x, baseline - kSquareSize, x + kSquareSize, baseline,
                                     kFigureColors[k], true));
        fonts.drawPlain(static_cast<float>(x + kSquareGap), static_cast<float>(baseline),
                        UV::kSmallFont, text.figures[k].c_str());
    }
    return baseline;
}

}  // namespace mapvane_internal
