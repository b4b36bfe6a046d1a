// The distance read-out: which pair it shows, where its title, legend and figures
// go, and the vertices of the two line primitives.
#include "drawing/pair_readout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/drawing_primitives.h"
#include "support/recording_drawers.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Three main pairs, then three natural pairs, each with its own routes.
MapFigures threeAndThree() {
    MapFigures figures;
    // The kinds form the outer loop, so main pair k sits at index k and natural pair k at index 3
    // + k.
    for (const char* kind : {kMainKind, kNaturalKind}) {
        for (int k = 0; k < 3; ++k) {
            mapvane::Pair pair;
            pair.kind = kind;
            pair.title = std::string(kind) + " " + std::to_string(k);
            figures.pairs.push_back(pair);
            // Routes are matched to a pair by index alone, so the two vectors must grow together.
            // An empty entry is enough, as the tests compare addresses and not contents.
            figures.pairRoutes.emplace_back();
        }
    }
    return figures;
}

TEST(SelectedBasePair, FollowsTheKindAndIndex) {
    const MapFigures figures = threeAndThree();
    ViewState view;
    view.selectedPair = 2;
    const std::optional<SelectedPair> main = selectedBasePair(view, figures);
    ASSERT_TRUE(main);
    // The selection points into figures rather than holding copies, so figures must outlive it and
    // its vectors must not be resized while it is in use.
    EXPECT_EQ(main->pair, &figures.pairs[2]);
    EXPECT_EQ(main->routes, &figures.pairRoutes[2]);
    view.selectedPairKind = NaturalPairKind;
    // The index counts within its kind: natural 1 is entry 3 + 1 = 4 of the shared list.
    view.selectedPair = 1;
    const std::optional<SelectedPair> natural = selectedBasePair(view, figures);
    ASSERT_TRUE(natural);
    EXPECT_EQ(natural->pair, &figures.pairs[4]);
    EXPECT_EQ(natural->routes, &figures.pairRoutes[4]);
}

TEST(SelectedBasePair, ShowsNothingUnlessTheIndexFitsBothKinds) {
    MapFigures figures = threeAndThree();
    ViewState view;
    // Each kind has indexes 0 to 2. Entry 3 does exist in the shared list, as the first natural,
    // but must not be reached as a main pair.
    view.selectedPair = 3;
    EXPECT_FALSE(selectedBasePair(view, figures));
    view.selectedPair = -1;
    EXPECT_FALSE(selectedBasePair(view, figures));
    // Two mains and no naturals: one main pair, never shown.
    figures.pairs.resize(1);
    figures.pairRoutes.resize(1);
    view.selectedPair = 0;
    EXPECT_FALSE(selectedBasePair(view, figures));
}

TEST(PairLegend, PutsTitleSquaresAndFiguresInTheTopRightCorner) {
    PairReadout readout;
    readout.title = "main (4) to main (11)";
    readout.airText = "Air: 1.0 (Overlord: 1.7s)";
    readout.groundText = "Ground: 2.0 (Probe: 0.7s)";
    readout.cliffText = "Cliff: 3.0 (Reaper: 0.8s)";
    RecordingRects rects;
    RecordingFonts fonts;
    // Everything is placed leftward from 616: the title at 616 - 235 = 381, the squares at 616 -
    // 233 = 383 and the row texts at 616 - 215 = 401.
    drawPairLegend(rects, fonts, readout, 616);
    ASSERT_EQ(fonts.calls.size(), 4u);
    const std::vector<TextCall> expected = {{381, 34, 0, readout.title},
                                            {401, 67, 1, readout.airText},
                                            {401, 91, 1, readout.groundText},
                                            {401, 115, 1, readout.cliffText}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(fonts.calls[k].x, expected[k].x) << k;
        EXPECT_EQ(fonts.calls[k].y, expected[k].y) << k;
        EXPECT_EQ(fonts.calls[k].font, expected[k].font) << k;
        EXPECT_EQ(fonts.calls[k].text, expected[k].text) << k;
    }
    ASSERT_EQ(rects.rects.size(), 3u);
    const UV::Color32 colors[] = {0xFF00FFFFu, 0xFFFF00FFu, 0xFFFFFF00u};
    // Rows are 24 pixels apart. Each square's bottom, its top plus 12, equals the y of its text:
    // 55 + 12 = 67 for the air row.
    const int tops[] = {55, 79, 103};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(rects.rects[k].left, 383) << k;
        EXPECT_EQ(rects.rects[k].right, 395) << k;
        EXPECT_EQ(rects.rects[k].top, tops[k]) << k;
        EXPECT_EQ(rects.rects[k].bottom, tops[k] + 12) << k;
        EXPECT_EQ(rects.rects[k].topRightColor, colors[k]) << k;
        EXPECT_TRUE(rects.rects[k].filled);
    }
}

TEST(DrawingPrimitives, PolylineTurnsImagePixelsUpward) {
    // Only y is flipped, against the height of 600: 600 - 164 = 436 and 600 - 500 = 100.
    const std::vector<GlVertex> vertices = polylineVertices({{16, 164}, {20, 500}}, 600);
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ(vertices[0].x, 16.0f);
    EXPECT_EQ(vertices[0].y, 436.0f);
    EXPECT_EQ(vertices[1].y, 100.0f);
}

TEST(DrawingPrimitives, CircleHas360VerticesFromItsRightmostPointCounterclockwise) {
    // The centre is given in downward y, so it becomes 600 - 200 = 400. The first vertex lies one
    // radius to its right, at 100 + 88 = 188.
    const std::vector<GlVertex> vertices = circleVertices(88.0f, 100.0f, 200.0f, 600);
    ASSERT_EQ(vertices.size(), 360u);
    EXPECT_EQ(vertices[0].x, 188.0f);
    EXPECT_EQ(vertices[0].y, 400.0f);
    // A quarter turn on is the top in upward y, a little short of a full degree step.
    EXPECT_NEAR(vertices[90].x, 100.0f, 0.01f);
    EXPECT_NEAR(vertices[90].y, 488.0f, 0.01f);
    // The last vertex lies just below the first and does not repeat it, which also shows that the
    // direction is counterclockwise.
    EXPECT_LT(vertices[359].y, 400.0f);
}

}  // namespace
