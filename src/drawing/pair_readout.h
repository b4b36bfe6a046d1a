// The distance read-out of one base pair, while "Pathing" is on: the air line and
// the ground and cliff-walk paths on the map, a title naming the two bases'
// clock positions, three legend squares and the air, ground and cliff figures in
// the image's top-right corner.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/summary_figures.h"
#include "drawing/image_layout.h"
#include "drawing/view_state.h"
#include "model/analysis_results.h"
#include "toolkit/drawing_interfaces.h"

constexpr UV::Color32 kAirLineColor = 0xFF00FFFFu;
constexpr UV::Color32 kGroundLineColor = 0xFFFF00FFu;
constexpr UV::Color32 kCliffLineColor = 0xFFFFFF00u;

struct SelectedPair {
    BasePair bases;
    BaseRole role = Main;  // Main for a pair of mainPairs, Natural for naturalPairs
};

// The pair the view selects; none unless the selected index is below the size of
// both lists (so a map without natural pairs shows no pair at all).
std::optional<SelectedPair> selectedBasePair(const ViewState& view,
                                             const std::vector<BasePair>& mains,
                                             const std::vector<BasePair>& naturals);

struct PairReadout {
    // Image pixels of the three lines' points, in drawing order.
    std::vector<ImagePoint> airLine;
    std::vector<ImagePoint> groundLine;
    std::vector<ImagePoint> cliffLine;
    std::string title;
    std::string airText;
    std::string groundText;
    std::string cliffText;
};

// Measures the pair with the queries (shortest-path runs kept in them) and places
// every point as a map position.
PairReadout makePairReadout(const PathQueries& queries, const MapSummary& summary,
                            const SelectedPair& pair);

// The three lines, with OpenGL: air, ground, cliff.
void drawPairLines(const PairReadout& readout, int surfaceHeight);
// The title, the legend squares and the three figure lines.
void drawPairLegend(UV::RectManager& rects, UV::FontManager& fonts, const PairReadout& readout,
                    int imageWidth);
