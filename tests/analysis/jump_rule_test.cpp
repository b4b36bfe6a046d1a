// The Blink and Siege maps' rule: the cell walk, and the jump rule on small grids
// made for one case each (the fast grid gives the same value).
#include "analysis/jump_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/jump_grid.h"
#include "model/path_layer.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Keeps the cells in the order walkLine reports them, so the comparisons check the order of the
// walk as well as its cells.
Cells walked(int x0, int y0, int x1, int y1) {
    Cells cells;
    walkLine(x0, y0, x1, y1, [&](int x, int y) { cells.emplace_back(x, y); });
    return cells;
}

struct WalkCase {
    std::string name;
    int x0, y0, x1, y1;
    Cells expected;
};

TEST(WalkLine, VisitsTheStartButNotTheEnd) {
    // The longer axis moves one cell per step and the other coordinate drops its fraction. From
    // (5, 10) to (10, 13) the row rises by 0.6 per column, so 10.6, 11.2, 11.8 and 12.4 give rows
    // 10, 11, 11 and 12. A walk whose start equals its end visits nothing.
    const std::vector<WalkCase> cases = {
        {"up a column", 0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}}},
        {"left along a row", 3, 0, 0, 0, {{3, 0}, {2, 0}, {1, 0}}},
        {"a single point", 4, 4, 4, 4, {}},
        {"next door", 4, 4, 5, 4, {{4, 4}}},
        {"shallow: one cell per column", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"steep: one cell per row", 0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"a diagonal steps by rows", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"shallow from an offset start",
         5,
         10,
         10,
         13,
         {{5, 10}, {6, 10}, {7, 11}, {8, 11}, {9, 12}}},
        {"steep downward", 2, 6, 0, 0, {{2, 6}, {1, 5}, {1, 4}, {1, 3}, {0, 2}, {0, 1}}},
    };
    for (const WalkCase& c : cases) EXPECT_EQ(walked(c.x0, c.y0, c.x1, c.y1), c.expected) << c.name;
}

TEST(WalkLine, AnEarlyStopEndsTheWalk) {
    Cells cells;
    walkLineUntil(0, 0, 0, 9, [&](int x, int y) {
        cells.emplace_back(x, y);
        // The cell is stored before the answer is given, so (0, 2), where this first returns
        // false, is still in the result and (0, 3) is not.
        return y < 2;
    });
    EXPECT_EQ(cells, (Cells{{0, 0}, {0, 1}, {0, 2}}));
}

// A grid open everywhere on GroundThroughResources, open on GroundNoDestructibles
// only at the cells a case names, so that each case has one source and one target.
struct TestGrid {
    int width = 20;
    int height = 20;
    // Must stay declared after width and height: members are initialised in declaration order, and
    // the constructor sizes this one from those two.
    std::vector<std::uint8_t> bytes;

    TestGrid() : bytes(static_cast<std::size_t>(width * height * kLayerCount), 0) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) set(x, y, GroundThroughResources, 1);
        }
    }
    void set(int x, int y, int layer, std::uint8_t value) {
        // Cells lie row by row, each with its kLayerCount bytes side by side: (5, 10) on this
        // 20-wide grid is cell 205, and its bytes start at 205 * kLayerCount. The coordinates must
        // lie inside the grid.
        bytes[static_cast<std::size_t>((x + y * width) * kLayerCount + layer)] = value;
    }
    void openGround(int x, int y) { set(x, y, GroundNoDestructibles, 1); }
    // Closes the column over the full height, so no line across it can slip past an end.
    // GroundNoDestructibles is untouched, so sources and targets stay open whichever call comes
    // first.
    void wallColumn(int x) {
        for (int y = 0; y < height; ++y) set(x, y, GroundThroughResources, 0);
    }
    void wallRow(int y) {
        for (int x = 0; x < width; ++x) set(x, y, GroundThroughResources, 0);
    }
    // Passes a raw pointer into bytes, so the TestGrid has to outlive the use of the result.
    PathingGrid grid() const { return PathingGrid{bytes.data(), width, height}; }
};

struct JumpCase {
    std::string name;
    std::pair<int, int> source;
    std::pair<int, int> target;
    int wallColumn;  // -1: none
    int wallRow;     // -1: none
    std::vector<std::pair<int, int>> blockedCells;
    JumpRange range;
    float expected;
};

TEST(JumpValue, CountsTwoForATargetOnlyAJumpReaches) {
    // Several cases differ in one thing only. The line from (5, 10) to (10, 13) passes (8, 11):
    // closing all of column 8 gives 2, closing that cell alone gives 0. That target is about 5.8
    // cells away and counts for Blink but not for Siege; (3, 3) to (11, 11) is about 11.3 and does
    // the reverse. Moving a target from column or row 0 to column or row 1 turns 0 into 2.
    const std::vector<JumpCase> cases = {
        {"behind a full wall", {5, 10}, {10, 13}, 8, -1, {}, kBlinkRange, 2.0f},
        {"right behind a one-cell ridge: the end cell is not walked",
         {5, 10},
         {9, 13},
         8,
         -1,
         {},
         kBlinkRange,
         0.0f},
        {"past a single blocked cell: a shifted walk gets round it",
         {5, 10},
         {10, 13},
         -1,
         -1,
         {{8, 11}},
         kBlinkRange,
         0.0f},
        {"in column 0, behind a wall: never counts", {5, 5}, {0, 9}, 3, -1, {}, kBlinkRange, 0.0f},
        {"in column 1, behind the same wall", {5, 5}, {1, 9}, 3, -1, {}, kBlinkRange, 2.0f},
        {"in row 0, behind a wall: never counts", {5, 5}, {9, 0}, -1, 3, {}, kBlinkRange, 0.0f},
        {"in row 1, behind the same wall", {5, 5}, {9, 1}, -1, 3, {}, kBlinkRange, 2.0f},
        {"within two rows of the source", {5, 10}, {12, 12}, 8, -1, {}, kBlinkRange, 0.0f},
        {"nearer than the Siege range", {5, 10}, {10, 13}, 8, -1, {}, kSiegeRange, 0.0f},
        {"within the Siege range", {3, 3}, {11, 11}, 8, -1, {}, kSiegeRange, 2.0f},
        {"beyond the Blink range", {3, 3}, {11, 11}, 8, -1, {}, kBlinkRange, 0.0f},
    };
    for (const JumpCase& c : cases) {
        TestGrid test;
        // These two cells are the only ones open on GroundNoDestructibles, so a value above 0 at
        // the source can come from this one target alone.
        test.openGround(c.source.first, c.source.second);
        test.openGround(c.target.first, c.target.second);
        if (c.wallColumn >= 0) test.wallColumn(c.wallColumn);
        if (c.wallRow >= 0) test.wallRow(c.wallRow);
        for (const auto& cell : c.blockedCells) {
            test.set(cell.first, cell.second, GroundThroughResources, 0);
        }
        const PathingGrid grid = test.grid();
        EXPECT_EQ(jumpValue(grid, c.source.first, c.source.second, c.range.minR, c.range.maxR),
                  c.expected)
            << c.name;
        // The fast reading fills the whole grid, but only the source's entry is compared, at index
        // x + y * width.
        const std::vector<float> fast = computeJumpGrid(grid, c.range, 2);
        EXPECT_EQ(fast[static_cast<std::size_t>(c.source.first + c.source.second * grid.width)],
                  c.expected)
            << c.name << " (fast)";
    }
}

TEST(JumpValue, IsZeroOnACellBlockedOnGroundNoDestructibles) {
    TestGrid test;
    test.wallColumn(8);
    // The same wall and target give 2 from (5, 10) in the first case above. Here that source cell
    // is never opened, so the 0 comes from the source and not from the range or the wall.
    test.openGround(10, 13);
    EXPECT_EQ(jumpValue(test.grid(), 5, 10, 0, 8), 0.0f);
}

}  // namespace
