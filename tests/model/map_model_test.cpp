/*
 * Checks how map points are made from positions, vertices and cells, and how a map analysis uses
 * such points to reach its pathing bytes and cliff levels. Tests build points with the fixture's
 * frame and pass them to a small map that is filled anew for each test. Points outside the
 * playable area are treated in three ways: writes are skipped, a cliff level is answered with 0
 * and an error message, and reading a cell raises an analysis fault.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/map_analysis.h"
#include "model/map_point.h"
#include "support/analysis_fault.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// The frame of a map whose playable area starts at (8, 2).
class FrameOfAMap : public testing::Test {
  protected:
    // Playable coordinates are map coordinates less this corner: vertex (11, 4) is playable vertex
    // (3, 2).
    const MapFrame frame{8, 2};
};

// The ten integer fields of a point, in record order.
std::array<int, 10> integerFields(const MapPoint& point) {
    // The expected arrays below rely on this order: vertex, cell, playable vertex, playable cell,
    // pixel, each as x then y.
    return {point.vertexX,         point.vertexY,         point.cellX,         point.cellY,
            point.playableVertexX, point.playableVertexY, point.playableCellX, point.playableCellY,
            point.pixelX,          point.pixelY};
}

struct MakerCase {
    const char* description;
    MapPoint point;
    float x, y;
    std::array<int, 10> fields;
};

TEST_F(FrameOfAMap, MakersFillEveryFrameOrItsSentinel) {
    // Position (10.7, 3.2) rounds to vertex (11, 3) but lies in cell (10, 3), which is playable
    // cell (2, 1). A playable cell's pixel is its centre at eight pixels a cell: 2 * 8 + 4 = 20
    // and 1 * 8 + 4 = 12. A vertex has no half cell to add, so playable vertex (3, 2) gives (24,
    // 16). Left of the area the same sum goes negative: -1 * 8 + 4 = -4.
    const std::vector<MakerCase> cases = {
        {"map position",
         fromMapPosition(frame, 10.7f, 3.2f),
         10.7f,
         3.2f,
         {11, 3, 10, 3, 3, 1, 2, 1, 20, 12}},
        {"a half goes to the higher vertex",
         fromMapPosition(frame, 10.5f, 3.5f),
         10.5f,
         3.5f,
         {11, 4, 10, 3, 3, 2, 2, 1, 20, 12}},
        {"vertex",
         fromVertex(frame, 8, 2),
         8.0f,
         2.0f,
         {8, 2, kNoCell, kNoCell, 0, 0, kNoPlayableCell, kNoPlayableCell, 0, 0}},
        {"vertex inside",
         fromVertex(frame, 11, 4),
         11.0f,
         4.0f,
         {11, 4, kNoCell, kNoCell, 3, 2, kNoPlayableCell, kNoPlayableCell, 24, 16}},
        {"cell",
         fromCell(frame, 10, 3),
         10.5f,
         3.5f,
         {kNoVertex, kNoVertex, 10, 3, kNoPlayableVertex, kNoPlayableVertex, 2, 1, 20, 12}},
        {"playable cell",
         fromPlayableCell(frame, 2, 1),
         10.5f,
         3.5f,
         {kNoVertex, kNoVertex, 10, 3, kNoPlayableVertex, kNoPlayableVertex, 2, 1, 20, 12}},
        {"cell left of the playable area",
         fromCell(frame, 7, 2),
         7.5f,
         2.5f,
         {kNoVertex, kNoVertex, 7, 2, kNoPlayableVertex, kNoPlayableVertex, -1, 0, -4, 4}},
    };
    for (const MakerCase& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        EXPECT_EQ(testCase.point.x, testCase.x);
        EXPECT_EQ(testCase.point.y, testCase.y);
        EXPECT_EQ(integerFields(testCase.point), testCase.fields);
    }
    // The values themselves are pinned, as they can show up in messages: the cliff level test
    // below expects -34567 in an error text.
    EXPECT_EQ(kNoVertex, -12345);
    EXPECT_EQ(kNoCell, -23456);
    EXPECT_EQ(kNoPlayableVertex, -34567);
    EXPECT_EQ(kNoPlayableCell, -45678);
}

// A 4 x 3 playable area at (8, 2), every layer open, cliff level = vertex x mod 4.
class SmallMap : public FrameOfAMap {
  protected:
    void SetUp() override {
        // Must be the frame the tests make their points with, or playable coordinates would not
        // agree with the arrays filled here.
        map.frame = frame;
        map.playableWidth = 4;
        map.playableHeight = 3;
        map.playableVertexCountX = 5;
        map.playableVertexCountY = 4;
        // One byte for each layer of each cell, 4 * 3 * 7 = 84 in all.
        map.pathing.assign(4 * 3 * kLayerCount, 1);
        // Four by three cells have five by four corners. Rows are appended from y = 0 up, each
        // with the levels 0, 1, 2, 3, 0.
        for (int vy = 0; vy < 4; ++vy) {
            for (int vx = 0; vx < 5; ++vx)
                map.cliffLevels.push_back(static_cast<std::uint8_t>(vx % 4));
        }
    }
    // The seven layer bytes of one playable cell.
    std::vector<std::uint8_t> layersOf(int px, int py) const {
        // A cell's layers lie side by side and cells run row by row: cell (2, 1) starts at (2 + 1
        // * 4) * 7 = 42 and ends at byte 48.
        const auto first = map.pathing.begin() + (px + py * map.playableWidth) * kLayerCount;
        // Iterators do not convert to bytes, so the braces pick the constructor that copies a
        // range.
        return {first, first + kLayerCount};
    }
    MapAnalysis map{"maps/", "Tiny", "Tiny.SC2Map", nullptr};
};

TEST_F(SmallMap, StartsWithItsNamesOnly) {
    // Built here because the fixture's own map has already been filled by SetUp.
    const MapAnalysis fresh("maps/", "Tiny", "Tiny.SC2Map", nullptr);
    EXPECT_EQ(fresh.mapDirectory, "maps/");
    EXPECT_EQ(fresh.mapBaseName, "Tiny");
    EXPECT_EQ(fresh.mapFileName, "Tiny.SC2Map");
    EXPECT_TRUE(fresh.mapName.empty());
    EXPECT_EQ(fresh.playableWidth, 0);
    EXPECT_TRUE(fresh.pathing.empty());
    EXPECT_TRUE(fresh.startLocations.empty());
    EXPECT_TRUE(fresh.bases.empty());
    for (int count : fresh.passableCount) EXPECT_EQ(count, 0);
}

TEST_F(SmallMap, ReadsTheByteOfTheCellAndLayer) {
    // Byte (3 + 2 * 4) * 7 + 3 = 80. The checks that follow try another layer, the cell to the
    // left and the cell below, so a mixed-up index would show.
    map.pathing[(3 + 2 * 4) * kLayerCount + CWalk] = 0;  // cell (3, 2), layer 3
    EXPECT_FALSE(map.isOpen(fromPlayableCell(frame, 3, 2), CWalk));
    EXPECT_TRUE(map.isOpen(fromPlayableCell(frame, 3, 2), CWalkNoDestructibles));
    EXPECT_TRUE(map.isOpen(fromPlayableCell(frame, 2, 2), CWalk));
    EXPECT_TRUE(map.isOpen(fromPlayableCell(frame, 3, 1), CWalk));
    EXPECT_FALSE(map.isOpen(fromMapPosition(frame, 11.9f, 4.1f), CWalk));  // the same cell
}

TEST_F(SmallMap, SkipsWritesOutsideThePlayableArea) {
    // The whole array is compared, because a missing range check could hit a valid byte elsewhere:
    // cell (4, 0) works out to index 4, the same as cell (0, 1).
    const std::vector<std::uint8_t> before = map.pathing;
    for (const MapPoint& outside :
         {fromPlayableCell(frame, 4, 0), fromPlayableCell(frame, -1, 0),
          fromPlayableCell(frame, 0, 3), fromPlayableCell(frame, 0, -1), fromVertex(frame, 9, 3)}) {
        map.setLayer(outside, Ground, 0);
        map.setAllLayers(outside, 0);
        map.blockMovement(outside);
        map.blockBuilding(outside);
    }
    EXPECT_EQ(map.pathing, before);
}

TEST_F(SmallMap, WritesOneLayerOrAllSevenOfOneCell) {
    map.setLayer(fromPlayableCell(frame, 1, 1), Buildable, 0);
    map.setAllLayers(fromPlayableCell(frame, 2, 1), 0);
    // Buildable is the sixth byte, index 5.
    EXPECT_EQ(layersOf(1, 1), (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(layersOf(2, 1), std::vector<std::uint8_t>(kLayerCount, 0));
    EXPECT_EQ(layersOf(0, 1), std::vector<std::uint8_t>(kLayerCount, 1));
    EXPECT_EQ(layersOf(2, 2), std::vector<std::uint8_t>(kLayerCount, 1));
}

TEST_F(SmallMap, BlocksMovementOrBuildingOnTheirLayers) {
    struct Case {
        const char* description;
        // A pointer to the member function lets both kinds of blocking share one loop.
        void (MapAnalysis::*block)(const MapPoint&);
        std::vector<std::uint8_t> layers;
    };
    const std::vector<Case> cases = {
        {"movement keeps the cliff-walking layers",
         &MapAnalysis::blockMovement,
         {0, 0, 1, 1, 0, 0, 0}},
        {"building clears the two building layers",
         &MapAnalysis::blockBuilding,
         {1, 1, 1, 1, 1, 0, 0}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        // Opened again for each case, or the layers closed by the case before would still be 0.
        map.pathing.assign(map.pathing.size(), 1);
        (map.*testCase.block)(fromPlayableCell(frame, 1, 2));
        EXPECT_EQ(layersOf(1, 2), testCase.layers);
        EXPECT_EQ(layersOf(0, 2), std::vector<std::uint8_t>(kLayerCount, 1));
        EXPECT_EQ(layersOf(1, 1), std::vector<std::uint8_t>(kLayerCount, 1));
    }
}

TEST_F(SmallMap, CountsOpenCellsPerLayer) {
    map.countPassable();
    EXPECT_EQ(map.passableCount, (std::array<int, kLayerCount>{12, 12, 12, 12, 12, 12, 12}));
    map.blockMovement(fromPlayableCell(frame, 0, 0));
    map.blockBuilding(fromPlayableCell(frame, 3, 2));
    map.setLayer(fromPlayableCell(frame, 2, 0), CWalk, 0);
    map.countPassable();
    // Blocking movement closes layers 0, 1, 4, 5 and 6 of one cell, blocking building closes 5 and
    // 6 of a second, and CWalk, layer 3, is closed in a third. Layers 5 and 6 thus lose two cells,
    // layer 2 none and the rest one. The second count must start from zero, not add to the first.
    EXPECT_EQ(map.passableCount, (std::array<int, kLayerCount>{11, 11, 12, 11, 11, 10, 10}));
    map.pathing.assign(map.pathing.size(), 0);
    map.countPassable();
    EXPECT_EQ(map.passableCount, (std::array<int, kLayerCount>{}));
}

TEST_F(SmallMap, AnswersCliffLevelsAndReportsVerticesOutside) {
    // Map vertex 11 is playable vertex 3, whose level is 3.
    EXPECT_EQ(map.cliffLevelAt(fromVertex(frame, 11, 3)), 3);
    EXPECT_EQ(map.cliffLevelAt(fromMapPosition(frame, 9.6f, 2.2f)), 2);  // nearest vertex (10, 2)
    EXPECT_EQ(map.cliffLevelAt(fromVertex(frame, 12, 5)), 0);            // last vertex, x mod 4
    struct Case {
        MapPoint point;
        const char* pair;
    };
    // Playable vertices run from 0 to 4 across and 0 to 3 up, so 13 - 8 = 5 and 6 - 2 = 4 are the
    // first ones beyond.
    const std::vector<Case> outside = {
        {fromVertex(frame, 13, 2), "(5, 0)"},
        {fromVertex(frame, 8, 6), "(0, 4)"},
        {fromVertex(frame, 7, 2), "(-1, 0)"},
        {fromCell(frame, 9, 3), "(-34567, -34567)"},  // a cell-based point has no vertex
    };
    for (const Case& testCase : outside) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(map.cliffLevelAt(testCase.point), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix and leaves the rest of the footer open.
        EXPECT_EQ(err.rfind(std::string("ERROR: Attempt to access data from unplayable terrain ") +
                                testCase.pair + "\nThis may be a fault",
                            0),
                  0u)
            << err;
    }
}

TEST_F(SmallMap, ReadingOutsideThePlayableAreaIsAnAnalysisFault) {
    struct Case {
        int px, py;
        const char* reason;
    };
    // One cell just past each of the four sides; the valid ones are 0 to 3 across and 0 to 2 up.
    const std::vector<Case> cases = {
        {4, 0, "Attempt to access data from unplayable cell (4, 0)."},
        {-1, 1, "Attempt to access data from unplayable cell (-1, 1)."},
        {0, 3, "Attempt to access data from unplayable cell (0, 3)."},
        {2, -1, "Attempt to access data from unplayable cell (2, -1)."},
    };
    for (const Case& testCase : cases) {
        const FaultSaid said =
            faultOf([&] { map.isOpen(fromPlayableCell(frame, testCase.px, testCase.py), Ground); });
        // An assertion, since the reason and error line mean nothing if no fault was raised.
        ASSERT_TRUE(said.thrown) << testCase.reason;
        EXPECT_EQ(said.reason, testCase.reason);
        EXPECT_EQ(said.errorLine.rfind(
                      std::string("ERROR: ") + testCase.reason + "\nThis may be a fault", 0),
                  0u)
            << said.errorLine;
    }
    // A point made from a vertex has no cell at all.
    EXPECT_TRUE(faultOf([&] { map.isOpen(fromVertex(frame, 9, 3), Ground); }).thrown);
}

}  // namespace
