// The distance read-out of one base pair, while "Pathing" is on: the air line and
// the ground and cliff-walk paths on the map, a title naming the two bases'
// clock positions, three legend squares and the air, ground and cliff figures in
// the image's top-right corner.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drawing/image_layout.h"
#include "drawing/view_state.h"
#include "model/analysis_results.h"
#include "model/map_figures.h"
#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

constexpr UV::Color32 kAirLineColor = 0xFF00FFFFu;
constexpr UV::Color32 kGroundLineColor = 0xFFFF00FFu;
constexpr UV::Color32 kCliffLineColor = 0xFFFFFF00u;

// One measured pair of the map's figures, and the routes it is drawn with.
struct SelectedPair {
    const mapvane::Pair* pair = nullptr;
    const PairRoutes* routes = nullptr;
};

// The pair the view selects among the pairs of its kind; none unless the selected
// index is below the count of both kinds (so a map without natural pairs shows no
// pair at all).
std::optional<SelectedPair> selectedBasePair(const ViewState& view, const MapFigures& figures);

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

// Places every point of the pair's routes as a map position, with its figures' lines.
PairReadout makePairReadout(const MapSummary& summary, const SelectedPair& pair);

// The three lines, with OpenGL: air, ground, cliff.
void drawPairLines(const PairReadout& readout, int surfaceHeight);
// The title, the legend squares and the three figure lines.
void drawPairLegend(UV::RectManager& rects, UV::FontManager& fonts, const PairReadout& readout,
                    int imageWidth);

}  // namespace mapvane_internal
