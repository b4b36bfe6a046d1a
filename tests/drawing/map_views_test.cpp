// What the map views draw, recorded without a window: the cell squares and their
// places, the openness and height colour rules, destructible cells, base labels and
// the heat map's cached grid.
#include "drawing/map_views.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/heat_map.h"
#include "drawing/image_layout.h"
#include "model/path_layer.h"
#include "support/recording_drawers.h"

namespace {

// A summary of a map whose playable area starts at whole-map (10, 20).
MapSummary summaryOf(int width, int height) {
    MapSummary summary;
    summary.playableWidth = width;
    summary.playableHeight = height;
    summary.playableLowVertex.x = 10.0f;
    summary.playableLowVertex.y = 20.0f;
    return summary;
}

struct PlaceCase {
    std::string name;
    int actual;
    int expected;
};

TEST(ImageLayout, PlacesCellsFourPixelsEachBelowTheSummary) {
    const MapSummary summary = summaryOf(100, 80);
    const UV::Rect first = cellSquare(summary, 0, 0, 0xFF000000u);
    const UV::Rect last = cellSquare(summary, 99, 79, 0xFF000000u);
    const ImagePoint position = mapPositionPixel(summary, 50.5f, 30.5f);
    const std::vector<PlaceCase> cases = {
        {"column 0 from x 16", first.left, 16},
        {"column 0 to x 19", first.right - 1, 19},
        {"row 0 of 80 from y 480", first.top, 480},
        {"row 0 of 80 to y 483", first.bottom - 1, 483},
        {"the top row at the map's top, y 164", last.top, 164},
        // 432 x 560: 16 pixels of margin on the right and 76 below the map.
        {"the last column ends 16 short of 432", last.right, 432 - 16},
        {"the bottom row ends 76 short of 560", first.bottom, 560 - 76},
        {"imageX of the column left of the area", imageX(summary, 9.0f), 16},
        {"imageY of the row above the area", imageY(summary, 21.0f), 480},
        {"a map position goes to its cell's corner, x", position.x, 16 + 4 * 40},
        {"a map position goes to its cell's corner, y", position.y, 164 + 4 * (79 - 10)},
    };
    for (const PlaceCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    for (int i : {0, 7, 99}) {
        for (int j : {0, 33, 79}) {
            const UV::Rect square = cellSquare(summary, i, j, 0xFF000000u);
            EXPECT_EQ(square.left, imageX(summary, 10.0f + static_cast<float>(i) - 1.0f));
            EXPECT_EQ(square.top, imageY(summary, 20.0f + static_cast<float>(j) + 1.0f));
        }
    }
}

struct OpennessCase {
    std::string name;
    float openness;
    std::optional<UV::Color32> expected;
};

TEST(OpennessColor, RunsFromOrangeThroughGreenToViolet) {
    const std::vector<OpennessCase> cases = {
        {"3.5", 3.5f, 0xFFB2B22Cu},  // 178, 178, 44
        {"next to nothing: orange", 1e-9f, 0xFFFF662Cu},
        {"7: green", 7.0f, 0xFF66FF2Cu},
        {"14: violet", 14.0f, 0xFF6600FFu},
        {"more than 14 stays violet", 20.0f, 0xFF6600FFu},
        {"0 is not coloured", 0.0f, std::nullopt},
        {"a blocked cell's -1 is not coloured", -1.0f, std::nullopt},
    };
    for (const OpennessCase& c : cases) EXPECT_EQ(opennessColor(c.openness), c.expected) << c.name;
}

TEST(HeightColor, GivesEachLevelItsGreyAndKeepsThePreviousForOthers) {
    const UV::Color32 previous = 0xFF123456u;
    EXPECT_EQ(heightColor(previous, 1), 0xFF4D4D4Du);
    EXPECT_EQ(heightColor(previous, 2), 0xFF737373u);
    EXPECT_EQ(heightColor(previous, 3), 0xFFF2F2F2u);
    EXPECT_EQ(heightColor(previous, 0), previous);
    EXPECT_EQ(heightColor(previous, 4), previous);
}

// A small published map: W x H cells, every cell open on every layer unless
// blocked, cliff level 1 everywhere unless set.
struct SmallMap {
    MapSummary summary;
    AnalysisResults results;
    std::vector<std::uint8_t> pathing;
    std::vector<std::uint8_t> cliffLevels;
    std::vector<float> openness;

    SmallMap(int width, int height) : summary(summaryOf(width, height)) {
        pathing.assign(static_cast<std::size_t>(width * height * kLayerCount), 1);
        cliffLevels.assign(static_cast<std::size_t>((width + 1) * (height + 1)), 1);
        openness.assign(static_cast<std::size_t>(width * height * kLayerCount), 7.0f);
        results.playableWidth = width;
        results.playableHeight = height;
        results.pathing = pathing.data();
        results.openness = openness.data();
        summary.cliffLevels = cliffLevels.data();
    }
    void block(int i, int j, int layer) {
        pathing[static_cast<std::size_t>((i + j * summary.playableWidth) * kLayerCount + layer)] =
            0;
    }
    void setLevel(int i, int j, std::uint8_t level) {
        cliffLevels[static_cast<std::size_t>(i + j * (summary.playableWidth + 1))] = level;
    }
};

TEST(HeightView, MarksOpenCellsAndCarriesTheColourOverOtherLevels) {
    SmallMap map(2, 2);
    map.setLevel(0, 0, 3);
    map.setLevel(0, 1, 0);  // keeps level 3's colour from (0, 0)
    map.setLevel(1, 0, 2);  // (1, 0) is blocked: not marked, but its colour is kept
    map.block(1, 0, GroundNoDestructibles);
    map.setLevel(1, 1, 0);
    RecordingRects rects;
    drawHeight(rects, map.summary, map.results);
    ASSERT_EQ(rects.rects.size(), 12u);  // four strokes on each of three cells
    // (0, 0) is the bottom-left square, at x 16, y 168.
    const UV::Rect strokes[] = {
        {16, 168, 18, 169}, {16, 168, 17, 170}, {19, 168, 20, 169}, {16, 171, 17, 172}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(rects.rects[k].left, strokes[k].left) << k;
        EXPECT_EQ(rects.rects[k].top, strokes[k].top) << k;
        EXPECT_EQ(rects.rects[k].right, strokes[k].right) << k;
        EXPECT_EQ(rects.rects[k].bottom, strokes[k].bottom) << k;
    }
    EXPECT_EQ(rects.rects[0].topLeftColor, 0xFFF2F2F2u);
    EXPECT_EQ(rects.rects[4].topLeftColor, 0xFFF2F2F2u);  // (0, 1): level 0
    EXPECT_EQ(rects.rects[8].topLeftColor, 0xFF737373u);  // (1, 1): after blocked (1, 0)
    EXPECT_EQ(rects.rects[8].left, 20);
    EXPECT_EQ(rects.rects[8].top, 164);
}

TEST(OpennessView, ColoursEveryValuedCellColumnByColumn) {
    SmallMap map(2, 3);
    map.openness[(1 + 0 * 2) * kLayerCount] = -1.0f;
    map.openness[(0 + 2 * 2) * kLayerCount] = 3.5f;
    RecordingRects rects;
    drawOpenness(rects, map.summary, map.results);
    ASSERT_EQ(rects.rects.size(), 5u);
    EXPECT_EQ(rects.rects[2].topLeftColor, 0xFFB2B22Cu);  // (0, 2), the third of column 0
    EXPECT_EQ(rects.rects[2].top, 164);
    EXPECT_EQ(rects.rects[3].left, 20);  // column 1 starts at its row 1
    EXPECT_EQ(rects.rects[3].top, 168);
}

TEST(DestructibleView, FillsTheCellOfEachPointsVertexInRedBlue) {
    SmallMap map(30, 30);
    MapPoint point;
    point.vertexX = 15;  // column 5 and row 7 of the playable area
    point.vertexY = 27;
    map.results.destructibleCells = {&point};
    RecordingRects rects;
    drawDestructibles(rects, map.summary, map.results);
    ASSERT_EQ(rects.rects.size(), 1u);
    const UV::Rect expected = cellSquare(map.summary, 5, 7, 0xFF4040FFu);
    EXPECT_EQ(rects.rects[0].left, expected.left);
    EXPECT_EQ(rects.rects[0].top, expected.top);
    EXPECT_EQ(rects.rects[0].right, expected.right);
    EXPECT_EQ(rects.rects[0].bottom, expected.bottom);
    EXPECT_EQ(rects.rects[0].bottomRightColor, 0xFF4040FFu);
    EXPECT_TRUE(rects.rects[0].filled);
}

TEST(BaseLabels, NameMainNaturalAndThirdBelowEachBase) {
    SmallMap map(40, 40);
    Base main;
    main.location.vertexX = 20;
    main.location.vertexY = 50;
    Base natural;
    natural.location.vertexX = 30;
    natural.location.vertexY = 40;
    StartLocation start;
    start.clockNumber = 11;
    start.spaceInMain = 653;
    start.mainBase = &main;
    start.naturalBase = &natural;
    StartLocation withoutBases;
    map.results.startLocations = {&start, &withoutBases};
    RecordingFonts fonts;
    drawBaseLabels(fonts, map.summary, map.results);
    ASSERT_EQ(fonts.calls.size(), 2u);
    EXPECT_EQ(fonts.calls[0].text, "Main @ 11\nspace: 653\n(26 CCs)");
    EXPECT_EQ(fonts.calls[0].x, imageX(map.summary, 20.0f) - 26);
    EXPECT_EQ(fonts.calls[0].y, imageY(map.summary, 50.0f) + 12);
    EXPECT_EQ(fonts.calls[0].font, 1);
    EXPECT_EQ(fonts.calls[1].text, "Natural");
    EXPECT_EQ(fonts.calls[1].x, imageX(map.summary, 30.0f) - 26);
}

// Labels near an edge move onto the map; elsewhere they stay where the view puts
// them. The map of 40 x 40 cells spans x 16..176 and y 164..324 of its image.
TEST(BaseLabels, StayInsideTheMapArea) {
    const MapSummary summary = summaryOf(40, 40);
    const std::string main = "Main @ 11\nspace: 653\n(26 CCs)";  // 10 characters, 3 lines
    struct LabelCase {
        const char* name;
        std::string text;
        ImagePoint wanted;
        ImagePoint expected;
    };
    const std::vector<LabelCase> cases = {
        {"inside, unchanged", main, {60, 200}, {60, 200}},
        {"past the left edge", "Natural", {-10, 200}, {16, 200}},
        {"past the right edge", main, {170, 200}, {176 - 80, 200}},
        {"above the top", "Third", {60, 150}, {60, 174}},
        {"three lines past the bottom", main, {60, 320}, {60, 324 - 4 - 32}},
    };
    for (const LabelCase& c : cases) {
        const ImagePoint at = labelPlace(summary, c.text, c.wanted);
        EXPECT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_EQ(at.y, c.expected.y) << c.name;
    }
}

TEST(BaseLabels, ShowNoCommandCentresWithoutAChoke) {
    StartLocation start;
    start.clockNumber = 5;
    start.spaceInMain = -1;
    EXPECT_EQ(mainBaseLabel(start), "Main @ 5\nspace: -1\n(0 CCs)");
    start.spaceInMain = 60;
    EXPECT_EQ(mainBaseLabel(start), "Main @ 5\nspace: 60\n(2 CCs)");
}

// A wall across column 8 of a 20 x 20 map, open elsewhere: cells left of it see
// targets behind it.
SmallMap walledMap() {
    SmallMap map(20, 20);
    for (int j = 0; j < 20; ++j) {
        map.block(8, j, GroundNoDestructibles);
        map.block(8, j, GroundThroughResources);
    }
    return map;
}

TEST(HeatMapView, ComputesTheGridOfItsModeOnceRecomputesOnAChangeAndADropReleasesIt) {
    SmallMap map = walledMap();
    ViewState view;
    view.heatMode = BlinkHeat;
    RecordingRects rects;
    drawHeatMap(rects, map.summary, map.results, view);
    EXPECT_EQ(view.heatModeComputed, BlinkHeat);
    const PathingGrid grid{map.pathing.data(), 20, 20};
    EXPECT_EQ(view.heatGrid, plainHeatGrid(grid, kBlinkRange));
    ASSERT_FALSE(rects.rects.empty());
    const float value = view.heatGrid[5 + 10 * 20];
    ASSERT_GT(value, 0.0f);

    // A kept grid is drawn again as it is.
    view.heatGrid[5 + 10 * 20] = 2.0f;
    rects.rects.clear();
    drawHeatMap(rects, map.summary, map.results, view);
    bool sawMarked = false;
    for (const UV::Rect& rect : rects.rects) {
        const UV::Rect square = cellSquare(map.summary, 5, 10, 0);
        if (rect.left == square.left && rect.top == square.top) {
            sawMarked = rect.topLeftColor == heatColor(2.0f);
        }
    }
    EXPECT_TRUE(sawMarked);

    view.heatMode = SiegeHeat;
    drawHeatMap(rects, map.summary, map.results, view);
    EXPECT_EQ(view.heatModeComputed, SiegeHeat);
    EXPECT_EQ(view.heatGrid, plainHeatGrid(grid, kSiegeRange));

    // A drop lets the grid go: the next map computes its own.
    resetViewForNewMap(view);
    EXPECT_TRUE(view.heatGrid.empty());
}

}  // namespace
