/*
 * Exercises passageWidth and findMainChokes on small maps put together in code. Each test opens a
 * map, blocks cells and adds start locations where it needs them, then calls buildGraphs before
 * the function under test. Width cases are drawn as text and painted onto the map, while two choke
 * tests share a walled map whose ramps are the ways across. Chokes are read back from the
 * StartLocation, and failures from captured stderr.
 */
#include "analysis/chokes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/path_graph.h"
#include "hand_built_map.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

struct WidthCase {
    const char* name;
    std::vector<std::string> rows;  // north first; the cell tested is marked 'o'
    std::vector<int> wallLayers;    // layers on which '#' cells are blocked
    // The smallest sum of two opposite rays, each measured from the cell's centre to that of the
    // first blocked or outside cell: 1 + 1 in a one-cell corridor, 2 + 2 in the middle of a
    // three-cell one.
    float expected;
};

std::vector<int> allLayers() { return {0, 1, 2, 3, 4, 5, 6}; }

// Rows are indexed unchecked, so there must be playableHeight of them with playableWidth
// characters each. Without an 'o' markX and markY keep the caller's values; with several, the last
// one scanned wins.
void paintOn(MapAnalysis& map, const std::vector<std::string>& rows, const std::vector<int>& layers,
             int& markX, int& markY) {
    for (int row = 0; row < map.playableHeight; ++row) {
        // Drawings start in the north but py counts from the south: of five rows, row 4 becomes py
        // 0.
        const int py = map.playableHeight - 1 - row;
        for (int px = 0; px < map.playableWidth; ++px) {
            const char mark = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(px)];
            if (mark == '#') blockCellOn(map, px, py, layers);
            if (mark == 'o') {
                markX = px;
                markY = py;
            }
        }
    }
}

TEST(PassageWidth, NarrowestOfFourStraightPassages) {
    // In the open square the mark is cell (2, 0): a diagonal leaves after 1 step one way and 3 the
    // other, about 1.41 + 4.24 = 5.66, less than 3 + 3 along x or 1 + 5 along y. With only Ground
    // blocked, the rays pass the walls and reach the edge, 2 + 2 = 4.
    const std::vector<WidthCase> cases = {
        {"one-cell corridor along x", {"#######", "...o...", "#######"}, allLayers(), 2.0f},
        {"one-cell corridor along y", {"#.#", "#o#", "#.#", "#.#"}, allLayers(), 2.0f},
        {"middle of a three-cell corridor",
         {"#######", ".......", "...o...", ".......", "#######"},
         allLayers(),
         4.0f},
        {"crossing whose diagonals are blocked at once",
         {"###.###", "###.###", "###.###", "...o...", "###.###", "###.###", "###.###"},
         allLayers(),
         1.4142135f + 1.4142135f},
        {"bottom edge of an open square: rays end outside the playable area",
         {".....", ".....", ".....", ".....", "..o.."},
         allLayers(),
         static_cast<float>(std::sqrt(2.0)) + static_cast<float>(std::sqrt(18.0))},
        {"walls blocked only on Ground do not narrow the passage",
         {"#######", "...o...", "#######"},
         {Ground},
         4.0f},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeOpenMap(static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size()));
        int px = -1, py = -1;
        paintOn(*map, c.rows, c.wallLayers, px, py);
        buildGraphs(*map);
        PathNode* node = nodeAt(*map, cellCentre(px, py), GroundThroughResources);
        ASSERT_NE(node, nullptr);
        // The comparison is exact, so the expected diagonal sums are added from float halves.
        EXPECT_EQ(passageWidth(*map, *node), c.expected);
    }
}

// A main west of a wall four cells thick, left through one-cell ramps in the given
// rows, and a wide lowground east of it.
std::unique_ptr<MapAnalysis> mainWithRamps(const std::vector<int>& rampRows) {
    auto map = makeOpenMap(60, 16);
    for (int px = 15; px <= 18; ++px) {
        for (int py = 0; py < 16; ++py) {
            bool ramp = false;
            for (int row : rampRows) ramp = ramp || row == py;
            if (!ramp) map->setAllLayersCell(px, py, 0);
        }
    }
    return map;
}

TEST(FindMainChokes, OneCellRampIsTheChokeOfItsMain) {
    auto map = mainWithRamps({8});
    // The reference is read after a second location is added, so addStartLocation must return one
    // that further additions leave valid.
    StartLocation& inMain = addStartLocation(*map, 5, 8);
    StartLocation& onLowground = addStartLocation(*map, 50, 8);
    inMain.label = "main";
    onLowground.label = "low";
    buildGraphs(*map);
    withOwnSearch(findMainChokes, *map);
    // The walk goes on through the equally narrow ramp cells and stops at the
    // first wider node, so the choke is the ramp's lowground end.
    ASSERT_TRUE(inMain.mainChoke);
    EXPECT_EQ(inMain.mainChoke->playableCellX, 18);
    EXPECT_EQ(inMain.mainChoke->playableCellY, 8);
    EXPECT_EQ(inMain.mainChoke->x, cellCentre(18, 8).x);
    // The lowground half of the path is wide everywhere: the far point stands in, and
    // a point off the map is no choke.
    EXPECT_FALSE(onLowground.mainChoke);
}

struct AgreementCase {
    const char* name;
    int secondRampRow;
    bool located;
};

TEST(FindMainChokes, CandidatesMustLieWithinTheAgreementDistance) {
    const std::vector<AgreementCase> cases = {
        {"ramps 7 apart agree", 11, true},
        {"ramps 8 apart disagree", 12, false},
    };
    for (const AgreementCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = mainWithRamps({4, c.secondRampRow});
        StartLocation& inMain = addStartLocation(*map, 5, 8);
        // The two targets lie in the rows of the two ramps, so the paths from west cross the wall
        // at different places and give differing candidates.
        addStartLocation(*map, 55, 4).label = "south";
        addStartLocation(*map, 55, c.secondRampRow).label = "north";
        inMain.label = "west";
        buildGraphs(*map);
        // Capturing starts after buildGraphs to catch the output of the search alone, and ends
        // before the assertions, since GoogleTest allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        withOwnSearch(findMainChokes, *map);
        const std::string errors = testing::internal::GetCapturedStderr();
        // A substring search, so that messages about the other two locations do not matter.
        const bool warned =
            errors.find("Warning: Could not locate main choke for start location west.\n") !=
            std::string::npos;
        EXPECT_EQ(warned, !c.located);
        ASSERT_EQ(inMain.mainChoke.has_value(), c.located);
        if (c.located) {
            EXPECT_EQ(inMain.mainChoke->x, cellCentre(18, 4).x);
            // Agreeing candidates are averaged: rows 4 and 11 give 7.5, between two cells. The 11
            // is the secondRampRow of the one located case.
            EXPECT_EQ(inMain.mainChoke->y, (cellCentre(18, 4).y + cellCentre(18, 11).y) / 2.0f);
        }
    }
}

TEST(FindMainChokes, BlockedStartLocationIsNamedForEveryPairItIsIn) {
    auto map = makeOpenMap(30, 30);
    addStartLocation(*map, 3, 3).label = "A";
    addStartLocation(*map, 15, 15).label = "B";
    addStartLocation(*map, 26, 26).label = "C";
    blockCellOn(*map, 15, 15, {GroundThroughResources});
    buildGraphs(*map);
    testing::internal::CaptureStderr();
    withOwnSearch(findMainChokes, *map);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string message = "ERROR: Start location B is in an unpathable cell.\n";
    int count = 0;
    for (std::size_t at = errors.find(message); at != std::string::npos;
         at = errors.find(message, at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 4);  // as T for A and C, as S against A and C
    EXPECT_FALSE(map->startLocations[1]->mainChoke);
}

TEST(FindMainChokes, LoneStartLocationHasNoChoke) {
    auto map = makeOpenMap(10, 10);
    StartLocation& only = addStartLocation(*map, 5, 5);
    only.label = "1";
    buildGraphs(*map);
    testing::internal::CaptureStderr();
    withOwnSearch(findMainChokes, *map);
    const std::string errors = testing::internal::GetCapturedStderr();
    // A lone location forms no pair and so gets no candidate. Comparing the whole output also
    // rules out any other message.
    EXPECT_EQ(errors, "Warning: Could not locate main choke for start location 1.\n");
    EXPECT_FALSE(only.mainChoke);
}

}  // namespace
