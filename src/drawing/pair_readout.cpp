/*
 * Shows one selected base pair's distances. selectedBasePair finds the pair and its routes,
 * makePairReadout turns them into pixel points and finished text, and drawPairLines and
 * drawPairLegend put these on the image. The readout holds its own points and strings, so drawing
 * no longer needs the figures.
 */
#include "drawing/pair_readout.h"

#include "analysis/summary_figures.h"
#include "drawing/drawing_primitives.h"

namespace mapvane_internal {

namespace {

constexpr int kTitleInset = 235;   // title starts this far left of the image's right edge
constexpr int kSquareInset = 233;  // legend squares from here ...
constexpr int kSquareSize = 12;    // ... 12 pixels across
constexpr int kTextInset = 215;    // figure lines start here
constexpr float kTitleY = 34.0f;

struct LegendRow {
    int bottom;  // baseline of the text and bottom edge of the square
    UV::Color32 color;
};
// Rows are 24 pixels apart and in the order air, ground, cliff, which drawPairLegend relies on
// when it matches texts by index. The first square spans y 55 to 67.
constexpr LegendRow kLegendRows[] = {
    {67, kAirLineColor}, {91, kGroundLineColor}, {115, kCliffLineColor}};

}  // namespace

std::optional<SelectedPair> selectedBasePair(const ViewState& view, const MapFigures& figures) {
    const int index = view.selectedPair;
    if (index < 0 || index >= pairCount(figures, kMainKind) ||
        index >= pairCount(figures, kNaturalKind)) {
        return std::nullopt;
    }
    // Any kind other than the natural one falls back to the main bases.
    const char* kind = view.selectedPairKind == NaturalPairKind ? kNaturalKind : kMainKind;
    const std::size_t at = static_cast<std::size_t>(pairIndex(figures, kind, index));
    // One index serves both lists, so pairs and pairRoutes must stay in the same order. The
    // pointers refer into figures and hold only while it lives and these lists are unchanged.
    return SelectedPair{&figures.pairs[at], &figures.pairRoutes[at]};
}

// Both pointers in selected are dereferenced unchecked, so a default-constructed SelectedPair must
// not be passed.
PairReadout makePairReadout(const MapSummary& summary, const SelectedPair& selected) {
    const mapvane::Distances& distances = selected.pair->distances;
    const PairRoutes& routes = *selected.routes;
    PairReadout readout;
    const CellFrame frame = resultImageFrame(summary);
    readout.airLine = mapPositionPixels(frame, {routes.from, routes.to});
    readout.groundLine = mapPositionPixels(frame, routes.ground);
    readout.cliffLine = mapPositionPixels(frame, routes.cliff);
    readout.title = selected.pair->title;
    readout.airText = airLine(distances.air);
    readout.groundText = groundLine(distances.ground);
    readout.cliffText = cliffLine(distances.cliff);
    return readout;
}

void drawPairLines(const PairReadout& readout, int surfaceHeight) {
    drawPolyline(readout.airLine, kAirLineColor, surfaceHeight);
    drawPolyline(readout.groundLine, kGroundLineColor, surfaceHeight);
    drawPolyline(readout.cliffLine, kCliffLineColor, surfaceHeight);
}

void drawPairLegend(UV::RectManager& rects, UV::FontManager& fonts, const PairReadout& readout,
                    int imageWidth) {
    // Positions are counted from the right edge: in an image 1000 pixels wide the title starts at
    // x 765, the squares at 767 and the figures at 785.
    fonts.drawPlain(static_cast<float>(imageWidth - kTitleInset), kTitleY, UV::kLargeFont,
                    readout.title.c_str());
    const int left = imageWidth - kSquareInset;
    for (const LegendRow& row : kLegendRows) {
        rects.drawRect(UV::solidRect(left, row.bottom - kSquareSize, left + kSquareSize, row.bottom,
                                     row.color, true));
    }
    const std::string* texts[] = {&readout.airText, &readout.groundText, &readout.cliffText};
    for (int k = 0; k < 3; ++k) {
        fonts.drawPlain(static_cast<float>(imageWidth - kTextInset),
                        static_cast<float>(kLegendRows[k].bottom), UV::kSmallFont,
                        texts[k]->c_str());
    }
}

}  // namespace mapvane_internal
