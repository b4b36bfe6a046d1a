// The natural wall's checker on a map built for it: the natural's room, a corridor
// three cells wide to the other start location's room, and the line across the
// corridor at x 22. Coverings of the line are put together by hand and checked; a
// failure keeps the way that passed or the pocket the spot was shut in, and the
// same covering checked again fails by what was kept, keeping nothing more.
#include "analysis/natural_wall_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/hand_built_map.h"
#include "model/base.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

constexpr int kWidth = 44;
constexpr int kHeight = 60;

enum class Layout {
    Corridor,    // the corridor is the natural's only way out
    Bypass,      // a second corridor at y 50-51, beyond the line's window
    HomeBeyond,  // both start locations lie past the line
};

// Rooms x 0-17 and 38-43 over the whole height, the corridor y 10-12 between them.
std::vector<std::string> rows(Layout layout) {
    std::vector<std::string> drawn;
    for (int y = kHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kWidth; ++x) {
            const bool room = x <= 17 || x >= 38;
            const bool corridor = y >= 10 && y <= 12;
            const bool bypass = layout == Layout::Bypass && (y == 50 || y == 51);
            row += room || corridor || bypass ? '.' : '#';
        }
        drawn.push_back(row);
    }
    return drawn;
}

struct Natural {
    std::unique_ptr<MapAnalysis> map;
    StartLocation* self = nullptr;
    Base natural;
    WayOutLine line;
};

// The natural's spot at (10, 11); the line's window fill runs from (14, 11) to (30, 11).
Natural natural(Layout layout) {
    Natural n;
    n.map = makeOpenMap(kWidth, kHeight);
    paintBlocked(*n.map, rows(layout));
    const bool beyond = layout == Layout::HomeBeyond;
    n.self = &addStartLocation(*n.map, beyond ? 42 : 2, beyond ? 5 : 2);
    addStartLocation(*n.map, 42, beyond ? 20 : 11);
    n.natural.townHall = cellCentre(10, 11);
    buildGraphs(*n.map);
    const MapAnalysis& map = *n.map;
    n.line.cells = {static_cast<int>(map.cellIndex(22, 10)),
                    static_cast<int>(map.cellIndex(22, 11)),
                    static_cast<int>(map.cellIndex(22, 12))};
    n.line.before = static_cast<int>(map.cellIndex(14, 11));
    n.line.after = static_cast<int>(map.cellIndex(30, 11));
    return n;
}

// Placements about a line cell: 4 the 3 x 3 centred on it, 9 the 2 x 2 whose
// upper-right cell it is (about line cell 1: line cells 0 and 1).
constexpr int kThreeCentred = 4;
constexpr int kTwoBelowLeft = 9;

struct CheckCase {
    const char* name;
    Layout layout;
    std::vector<std::pair<int, int>> buildings;  // line cell, placement index
    int gapIndex;
    bool gap;
    bool closes;
    std::size_t localWays, leaks, pockets;  // kept after the first check
};

const CheckCase kCases[] = {
    {"a 2 x 2 with the gap beside it closes, and the gap opens it",
     Layout::Corridor,
     {{1, kTwoBelowLeft}},
     2,
     true,
     true,
     0,
     0,
     0},
    {"a 3 x 3 closes the corridor whole",
     Layout::Corridor,
     {{1, kThreeCentred}},
     -1,
     false,
     true,
     0,
     0,
     0},
    {"a cell left open passes inside the window: the way is kept there",
     Layout::Corridor,
     {{1, kTwoBelowLeft}},
     -1,
     false,
     false,
     1,
     0,
     0},
    {"a way past the window leaks over the map: kept for every line",
     Layout::Bypass,
     {{1, kTwoBelowLeft}},
     2,
     true,
     false,
     0,
     1,
     0},
    {"shut off from its own start location, the spot's pocket is kept",
     Layout::HomeBeyond,
     {{1, kThreeCentred}},
     -1,
     false,
     false,
     0,
     0,
     1},
};

TEST(NaturalWallCheck, AcceptsWhatClosesAndKeepsWhatFailuresTeach) {
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Natural n = natural(c.layout);
        const MapAnalysis& map = *n.map;
        const std::vector<char> noMining(map.cellIndex(0, map.playableHeight), 0);
        const std::vector<CellPlacements> placements =
            placementsAlong(map, n.line.cells, noMining, true);
        Covering covering;
        covering.taken = noMining;
        covering.gapIndex = c.gapIndex;
        for (const auto& [cell, index] : c.buildings) {
            const Placement& placement =
                placements[static_cast<std::size_t>(cell)][static_cast<std::size_t>(index)];
            ASSERT_TRUE(placement.allowed);
            covering.placed.push_back(&placement);
            covering.covered |= placement.covers;
            for (int k = 0; k < placement.count; ++k)
                covering.taken[static_cast<std::size_t>(placement.cells[k])] = 1;
        }
        CellFlood flood;
        LineCheck check = makeLineCheck(map, *n.self, *n.natural.townHall, n.line, flood);
        KeptWays kept;
        const std::vector<char> taken = covering.taken;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first check" : "checked again");
            EXPECT_EQ(coveringCloses(check, kept, covering, c.gap), c.closes);
            EXPECT_EQ(check.ways.onLine.size(), c.localWays + c.leaks);
            EXPECT_EQ(kept.leaks.size(), c.leaks);
            EXPECT_EQ(kept.pockets.size(), c.pockets);
            EXPECT_EQ(covering.taken, taken) << "the gap is lent, not kept";
        }
    }
}

// The line as a whole: it closes the corridor inside its window and over the map;
// with a second way out it closes only the window, and the way is kept; a path
// cell before it outside the window leaves the window blind.
TEST(NaturalWallCheck, TellsWhetherTheLineClosedWholeClosesTheWayOut) {
    for (const Layout layout : {Layout::Corridor, Layout::Bypass}) {
        Natural n = natural(layout);
        CellFlood flood;
        LineCheck check = makeLineCheck(*n.map, *n.self, *n.natural.townHall, n.line, flood);
        bool blind = true;
        EXPECT_TRUE(lineClosesLocally(check, blind));
        EXPECT_FALSE(blind);
        KeptWays kept;
        const bool bypass = layout == Layout::Bypass;
        EXPECT_EQ(closesTheWayOut(*n.map, *n.self, n.natural, n.line, kept, flood), !bypass);
        EXPECT_EQ(kept.leaks.size(), bypass ? 1u : 0u);
    }
    Natural n = natural(Layout::Corridor);
    n.line.before = static_cast<int>(n.map->cellIndex(2, 2));
    CellFlood flood;
    LineCheck check = makeLineCheck(*n.map, *n.self, *n.natural.townHall, n.line, flood);
    bool blind = false;
    EXPECT_FALSE(lineClosesLocally(check, blind));
    EXPECT_TRUE(blind);
}

}  // namespace
