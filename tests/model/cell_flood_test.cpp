// The cell flood on small grids drawn by hand: which cells each neighbourhood
// reaches, the order the cells are taken in, stopping at a target, the ways back
// through the parents, and scratch reused between floods.
#include "model/cell_flood.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// A grid drawn north row first: '#' closed, 'S' a seed, 'T' a target, else open.
struct DrawnGrid {
    CellGrid grid;
    std::vector<char> open;
    std::vector<int> seeds, targets;
};

DrawnGrid drawnGrid(const std::vector<std::string>& rowsNorthFirst) {
    DrawnGrid drawn;
    drawn.grid = {static_cast<int>(rowsNorthFirst.front().size()),
                  static_cast<int>(rowsNorthFirst.size())};
    drawn.open.assign(drawn.grid.cellCount(), 0);
    for (int y = 0; y < drawn.grid.height; ++y) {
        const std::string& row = rowsNorthFirst[rowsNorthFirst.size() - 1 - y];
        for (int x = 0; x < drawn.grid.width; ++x) {
            const int cell = drawn.grid.cell(x, y);
            drawn.open[cell] = row[x] != '#';
            if (row[x] == 'S') drawn.seeds.push_back(cell);
            if (row[x] == 'T') drawn.targets.push_back(cell);
        }
    }
    return drawn;
}

enum class Steps { Four, Eight, EightByCorners };

struct FloodResult {
    std::vector<int> taken;  // in the order taken
    int found = -1;
};

// Floods the drawn grid from its seeds until a target is taken; by corners, a
// diagonal step needs one of its side cells open.
FloodResult floodDrawn(const DrawnGrid& drawn, Steps steps, CellFlood& flood,
                       FloodOrder order = FloodOrder::BreadthFirst) {
    FloodResult result;
    beginFlood(flood, drawn.grid.cellCount());
    for (int seed : drawn.seeds) seedFlood(flood, seed);
    const auto open = [&](int cell) { return drawn.open[cell] != 0; };
    const auto byCorners = [&](int first, int second) { return open(first) || open(second); };
    const auto take = [&](int cell) {
        result.taken.push_back(cell);
        for (int target : drawn.targets) {
            if (cell == target) return true;
        }
        return false;
    };
    const CellGrid& grid = drawn.grid;
    if (order == FloodOrder::StackOrder) {
        result.found =
            spreadFlood<FloodOrder::StackOrder>(flood, grid, kFourSteps, open, AnyDiagonal{}, take);
    } else if (steps == Steps::Four) {
        result.found = spreadFlood<FloodOrder::BreadthFirst>(flood, grid, kFourSteps, open,
                                                             AnyDiagonal{}, take);
    } else if (steps == Steps::Eight) {
        result.found = spreadFlood<FloodOrder::BreadthFirst>(flood, grid, kEightStepsByRow, open,
                                                             AnyDiagonal{}, take);
    } else {
        result.found = spreadFlood<FloodOrder::BreadthFirst>(flood, grid, kEightStepsByRow, open,
                                                             byCorners, take);
    }
    return result;
}

struct ReachCase {
    const char* name;
    std::vector<std::string> rows;
    Steps steps;
    bool reachesTarget;
    std::size_t taken;  // cells taken, the target's included
};

const std::vector<std::string> kDiagonalPass = {
    "S.#",
    ".#.",
    "#.T",
};
const std::vector<std::string> kCornerOpenOnOneSide = {
    "S..",
    ".#.",
    "#.T",
};

const ReachCase kReachCases[] = {
    {"four steps never pass diagonally", kDiagonalPass, Steps::Four, false, 3},
    {"eight steps pass between two closed corners", kDiagonalPass, Steps::Eight, true, 6},
    {"by corners, two closed side cells close the step", kDiagonalPass, Steps::EightByCorners,
     false, 3},
    {"by corners, one open side cell lets it pass", kCornerOpenOnOneSide, Steps::EightByCorners,
     true, 7},
    {"a seed boxed in takes itself alone", {"###", "#S#", "###", "..T"}, Steps::Eight, false, 1},
};

TEST(CellFlood, ReachesWhatItsNeighbourhoodAllows) {
    for (const ReachCase& c : kReachCases) {
        SCOPED_TRACE(c.name);
        const DrawnGrid drawn = drawnGrid(c.rows);
        CellFlood flood;
        const FloodResult result = floodDrawn(drawn, c.steps, flood);
        EXPECT_EQ(result.found >= 0, c.reachesTarget);
        EXPECT_EQ(flood.found, result.found);
        EXPECT_EQ(result.taken.size(), c.taken);
        for (int cell : result.taken) EXPECT_TRUE(flood.reached(cell));
    }
}

// Cells of a 2 x 2 grid: 0 (0, 0), 1 (1, 0), 2 (0, 1), 3 (1, 1). East is tried
// before north: breadth first takes the east cell next; in stack order the north
// one, pushed last, comes first.
TEST(CellFlood, TakesCellsInTheOrderOfItsStepsAndDiscipline) {
    const DrawnGrid drawn = drawnGrid({"..", "S."});
    CellFlood flood;
    EXPECT_EQ(floodDrawn(drawn, Steps::Four, flood).taken, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(floodDrawn(drawn, Steps::Four, flood, FloodOrder::StackOrder).taken,
              (std::vector<int>{0, 2, 3, 1}));
}

// Breadth first, the parents lead back from the target to the seed by a shortest way;
// the flood stops there, leaving the far side untaken.
TEST(CellFlood, StopsAtTheTargetWithAShortestWayBack) {
    const DrawnGrid drawn = drawnGrid({
        "S....",
        "####.",
        "T....",
        "####.",
        ".....",
    });
    CellFlood flood;
    const FloodResult result = floodDrawn(drawn, Steps::Four, flood);
    ASSERT_EQ(result.found, drawn.targets.front());
    int steps = 0;
    for (int at = result.found; flood.parentOf(at) != at; at = flood.parentOf(at)) ++steps;
    EXPECT_EQ(steps, 10);  // four east, two south, four west
    EXPECT_FALSE(flood.reached(drawn.grid.cell(0, 0))) << "two steps farther than the target";
}

// One scratch for floods one after another, over grids of other sizes too: no
// flood sees the cells an earlier one reached, even when the generation counter
// wraps around.
TEST(CellFlood, ScratchReusedLeavesNoMarksBehind) {
    const DrawnGrid open = drawnGrid({"S..", "...", "..."});
    const DrawnGrid boxed = drawnGrid({"#.#", "#S#", "###"});
    const DrawnGrid wide = drawnGrid({"S...#."});
    CellFlood flood;
    EXPECT_EQ(floodDrawn(open, Steps::Eight, flood).taken.size(), 9u);
    EXPECT_EQ(floodDrawn(wide, Steps::Four, flood).taken.size(), 4u);
    EXPECT_FALSE(flood.reached(5)) << "beyond the wall";
    EXPECT_EQ(floodDrawn(boxed, Steps::Four, flood).taken.size(), 2u);
    EXPECT_FALSE(flood.reached(open.seeds.front()));

    flood.generation = UINT32_MAX;  // the counter's last value: the next flood starts afresh
    EXPECT_EQ(floodDrawn(boxed, Steps::Four, flood).taken.size(), 2u);
    EXPECT_FALSE(flood.reached(boxed.grid.cell(0, 0)));
}

// Parts of one flood from seed after seed: each takes only what the parts before
// it left, as groups numbered one after another need.
TEST(CellFlood, ContinuedPartsSkipTheCellsReachedBefore) {
    const DrawnGrid drawn = drawnGrid({"..#..", "..#.."});
    CellFlood flood;
    beginFlood(flood, drawn.grid.cellCount());
    std::vector<std::size_t> partSizes;
    for (int start = 0; start < static_cast<int>(drawn.grid.cellCount()); ++start) {
        if (!drawn.open[start] || flood.reached(start)) continue;
        continueFlood(flood, start);
        std::size_t taken = 0;
        spreadFlood<FloodOrder::BreadthFirst>(
            flood, drawn.grid, kEightStepsAround, [&](int cell) { return drawn.open[cell] != 0; },
            AnyDiagonal{}, [&](int) { return ++taken, false; });
        partSizes.push_back(taken);
    }
    EXPECT_EQ(partSizes, (std::vector<std::size_t>{4, 4}));
}

}  // namespace
