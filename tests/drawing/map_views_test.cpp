// What the map views draw, recorded without a window: the cell squares and their
// places, the openness and height colour rules, destructible cells, base labels and
// the Blink/Siege cells.
#include "drawing/map_views.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/image_layout.h"
#include "model/path_layer.h"
#include "support/recording_drawers.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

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
    const CellFrame frame = resultImageFrame(summary);
    const UV::Rect first = cellSquare(frame, 0, 0, 0xFF000000u);
    const UV::Rect last = cellSquare(frame, 99, 79, 0xFF000000u);
    const ImagePoint position = mapPositionPixel(frame, 50.5f, 30.5f);
    const PictureSize size = resultImageSize(summary);
    const std::vector<PlaceCase> cases = {
        {"column 0 from x 16", first.left, 16},
        {"column 0 to x 19", first.right - 1, 19},
        {"row 0 of 80 from y 480", first.top, 480},
        {"row 0 of 80 to y 483", first.bottom - 1, 483},
        {"the top row at the map's top, y 164", last.top, 164},
        // 432 x 560: 16 pixels of margin on the right and 76 below the map.
        {"the image is 432 wide", size.width, 432},
        {"and 560 high", size.height, 560},
        {"the last column ends 16 short of 432", last.right, 432 - 16},
        {"the bottom row ends 76 short of 560", first.bottom, 560 - 76},
        {"imageX of the column left of the area", imageX(frame, 9.0f), 16},
        {"imageY of the row above the area", imageY(frame, 21.0f), 480},
        {"a map position goes to its cell's corner, x", position.x, 16 + 4 * 40},
        {"a map position goes to its cell's corner, y", position.y, 164 + 4 * (79 - 10)},
    };
    for (const PlaceCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    for (int i : {0, 7, 99}) {
        for (int j : {0, 33, 79}) {
            const UV::Rect square = cellSquare(frame, i, j, 0xFF000000u);
            EXPECT_EQ(square.left, imageX(frame, 10.0f + static_cast<float>(i) - 1.0f));
            EXPECT_EQ(square.top, imageY(frame, 20.0f + static_cast<float>(j) + 1.0f));
        }
    }
}

struct SizeCase {
    std::string name;
    std::string failedFileName;
    std::string failureReason;
    int width;
};

// Without a map the image is the empty one, widened for a failure notice's longer
// line: the file name in the large font or the reason in the small one.
TEST(ImageLayout, AnImageWithoutAMapIsTheEmptyOneWidenedForItsNotice) {
    const std::string longReason(60, 'r');
    const std::string longName(40, 'n');
    const std::vector<SizeCase> cases = {
        {"nothing loaded yet", "", "", 256},
        {"a short notice fits the empty image", "a.SC2Map", "no such file", 256},
        {"a long reason: 8 pixels a character", "a.SC2Map", longReason, 48 + 8 * 60},
        {"a long file name: 12 pixels a character", longName, "no such file", 48 + 12 * 40},
    };
    for (const SizeCase& c : cases) {
        MapSummary summary;
        summary.failedFileName = c.failedFileName;
        summary.failureReason = c.failureReason;
        const PictureSize size = resultImageSize(summary);
        EXPECT_EQ(size.width, c.width) << c.name;
        EXPECT_EQ(size.height, 256) << c.name;
    }
}

// A frame's map positions: cut toward zero for the pictures' marks, rounded for the
// structure's lines; rows counted from the bottom in both.
TEST(CellFrame, PlacesMapPositionsCutOrRoundedFromItsOrigin) {
    CellFrame frame;
    frame.origin = ImagePoint{100, 50};
    frame.pixelsPerCell = 8;
    frame.columns = 20;
    frame.rows = 10;
    frame.mapLeft = 10.0f;
    frame.mapBottom = 20.0f;
    const UV::Rect bottomLeft = cellSquare(frame, 0, 0, 0xFF000000u);
    const ImagePoint cut = framePixel(frame, 10.45f, 29.95f);
    const ImagePoint rounded = nearestFramePixel(frame, 10.45f, 29.95f);
    const std::vector<PlaceCase> cases = {
        {"the bottom row's square starts 9 rows down", bottomLeft.top, 50 + 8 * 9},
        {"and is one cell across", bottomLeft.right - bottomLeft.left, 8},
        {"3.6 pixels across is cut to 3", cut.x, 103},
        {"0.4 pixels down is cut to 0", cut.y, 50},
        {"3.6 pixels across rounds to 4", rounded.x, 104},
        {"0.4 pixels down rounds to 0", rounded.y, 50},
        {"the picture is 160 pixels wide", frame.pixelWidth(), 160},
    };
    for (const PlaceCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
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

// Level 0 is no ground and keeps the colour before it; the fifth level of the newest
// editor's maps has its own, and higher levels, which no map has, share it.
TEST(HeightColor, GivesEachLevelItsColourAndKeepsThePreviousForLevelZero) {
    const UV::Color32 previous = 0xFF123456u;
    EXPECT_EQ(heightColor(previous, 1), 0xFF4D4D4Du);
    EXPECT_EQ(heightColor(previous, 2), 0xFF737373u);
    EXPECT_EQ(heightColor(previous, 3), 0xFFF2F2F2u);
    EXPECT_EQ(heightColor(previous, 4), 0xFFFFD970u);
    EXPECT_EQ(heightColor(previous, 7), 0xFFFFD970u);
    EXPECT_EQ(heightColor(previous, 0), previous);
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
    // Four pixels a cell from x = 16; row 7 of 30 is the 23rd from the top, at y = 164.
    EXPECT_EQ(rects.rects[0].left, 36);
    EXPECT_EQ(rects.rects[0].top, 252);
    EXPECT_EQ(rects.rects[0].right, 40);
    EXPECT_EQ(rects.rects[0].bottom, 256);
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
    EXPECT_EQ(fonts.calls[0].x, 34);  // 26 pixels left of the base, 12 below it
    EXPECT_EQ(fonts.calls[0].y, 216);
    EXPECT_EQ(fonts.calls[0].font, 1);
    EXPECT_EQ(fonts.calls[1].text, "Natural");
    EXPECT_EQ(fonts.calls[1].x, 74);  // ten cells right of the main, 40 pixels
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

// The analysis gives the values; the view draws each non-zero one as its cell's
// square, darker for more targets, and nothing for a zero.
TEST(HeatMapView, DrawsEveryCellWithAValueInItsBlue) {
    SmallMap map(2, 3);
    const std::vector<float> values = {0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 300.0f};
    RecordingRects rects;
    drawHeatMap(rects, map.summary, values.data());
    ASSERT_EQ(rects.rects.size(), 2u);
    EXPECT_EQ(rects.rects[0].left, 20);  // (1, 0): the bottom row
    EXPECT_EQ(rects.rects[0].top, 172);
    EXPECT_EQ(rects.rects[0].topLeftColor, 0xFF6C6CFEu);
    EXPECT_EQ(rects.rects[1].left, 20);  // (1, 2): the top row, the darkest blue
    EXPECT_EQ(rects.rects[1].top, 164);
    EXPECT_EQ(rects.rects[1].topLeftColor, 0xFF6C6C02u);
    EXPECT_TRUE(rects.rects[1].filled);
}

}  // namespace
