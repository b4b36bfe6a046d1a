#include "drawing/pair_readout.h"

#include "drawing/drawing_primitives.h"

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
constexpr LegendRow kLegendRows[] = {
    {67, kAirLineColor}, {91, kGroundLineColor}, {115, kCliffLineColor}};

}  // namespace

std::optional<SelectedPair> selectedBasePair(const ViewState& view,
                                             const std::vector<BasePair>& mains,
                                             const std::vector<BasePair>& naturals) {
    const int index = view.selectedPair;
    if (index < 0 || index >= static_cast<int>(mains.size()) ||
        index >= static_cast<int>(naturals.size())) {
        return std::nullopt;
    }
    if (view.selectedPairKind == NaturalPairKind) {
        return SelectedPair{naturals[static_cast<std::size_t>(index)], Natural};
    }
    return SelectedPair{mains[static_cast<std::size_t>(index)], Main};
}

PairReadout makePairReadout(const PathQueries& queries, const MapSummary& summary,
                            const SelectedPair& pair) {
    const Base& first = *pair.bases.first;
    const Base& second = *pair.bases.second;
    const PairFigures figures = measurePair(queries, first, second);
    PairReadout readout;
    const CellFrame frame = resultImageFrame(summary);
    readout.airLine = mapPositionPixels(frame, {first.location, second.location});
    readout.groundLine = mapPositionPixels(frame, figures.groundPath);
    readout.cliffLine = mapPositionPixels(frame, figures.cliffPath);
    readout.title = pairTitle(first, second, pair.role);
    readout.airText = airLine(figures.air);
    readout.groundText = groundLine(figures.ground);
    readout.cliffText = cliffLine(figures.cliff);
    return readout;
}

void drawPairLines(const PairReadout& readout, int surfaceHeight) {
    drawPolyline(readout.airLine, kAirLineColor, surfaceHeight);
    drawPolyline(readout.groundLine, kGroundLineColor, surfaceHeight);
    drawPolyline(readout.cliffLine, kCliffLineColor, surfaceHeight);
}

void drawPairLegend(UV::RectManager& rects, UV::FontManager& fonts, const PairReadout& readout,
                    int imageWidth) {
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
