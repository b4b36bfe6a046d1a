// The checker of the natural wall search (natural_wall.h): which placements a line's
// buildings may take, and whether a covering of a line closes the natural with its
// one gap. The search (natural_wall.cpp) chooses the lines and coverings to try
// within its bounds; this file says yes or no to each, and keeps what failures teach.
//
// A covering is accepted when, over the whole map, the spot reaches its own start
// location but no other one with the gap closed too, and reaches another with it
// open. Every fill steps diagonally by the corner rule (corner_rule.h). Before the
// fills over the map, a fill inside a window about the line, from the path cell
// before the line to the one after it, rejects most coverings. Failures keep the way
// that passed (a leak, over the map or inside the window) or the closed cells around
// the part of the map the spot was shut in (a pocket): later coverings that take no
// cell of a kept way, or close every cell of a kept pocket, fail without a fill.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/cell_flood.h"
#include "model/map_analysis.h"
#include "model/placed_objects.h"
#include "model/wall.h"

namespace mapvane_internal {

// A line across the way out: its open cells from one end to the other (playable cell
// numbers, at most 32), with the path cells kLocalReach steps before and after it.
struct WayOutLine {
    std::vector<int> cells;
    int before = 0;  // path cells on the natural's side and beyond
    int after = 0;
    // Known once a search has asked: whether the line closed whole closes the way out
    // (1) or not (0), and whether the window could not tell (no covering is checked).
    int closes = -1;
    bool windowBlind = false;
};

// Path cells a line's window fill runs between, before and after the line.
constexpr int kLocalReach = 8;
// Cells of the window on each side of the line's middle cell.
constexpr int kWindowReach = 17;

// A building a search step may place about a line cell, worked out once per line:
// its cells, the line cells it covers and whether the terrain allows it at all.
struct Placement {
    WallBuilding building;
    std::array<int, 9> cells{};  // playable cell numbers, -1 outside the playable area
    int count = 0;
    std::uint32_t covers = 0;  // bit i: line cell i lies under it
    bool allowed = false;      // in the map, on Buildable and Ground, off the mining area
};
// Per line cell: 3 x 3 about it, then 2 x 2, in the order the search tries them.
constexpr std::size_t kPlacementsPerCell = 13;
using CellPlacements = std::array<Placement, kPlacementsPerCell>;

// The placements about every line cell; 2 x 2 allowed only where `small`. `forbidden`
// (the mining area) is a mask over the playable cells.
std::vector<CellPlacements> placementsAlong(const MapAnalysis& map, const std::vector<int>& line,
                                            const std::vector<char>& forbidden, bool small);

// A covering as the search holds it: the buildings placed so far and the gap.
struct Covering {
    std::vector<char> taken;               // per playable cell: under a placed building
    std::uint32_t covered = 0;             // bit i: line cell i lies under them
    std::vector<const Placement*> placed;  // into the line's placements
    int gapIndex = -1;                     // the line cell left open; -1 none yet
};

// Ways out of the natural kept in all; each costs a check of a covering.
constexpr std::size_t kLeakLimit = 256;
constexpr std::size_t kPocketLimit = 64;

// What failed coverings at one natural leave for the coverings after them, valid
// for any line. A leak is a way from the spot to another start location: a covering
// that takes none of its cells leaves it open. A pocket is the closed cells around
// the part of the map the spot reached without any start location: a covering that
// closes all of them (with its buildings or its gap) keeps the spot inside it too,
// since a way out of the pocket would have to step past one of them.
struct KeptWays {
    std::vector<std::vector<int>> leaks;
    std::vector<std::vector<int>> pockets;
};

// Ways past a line that failed coverings left open, each kept as its cells within a
// building's reach of the line: no building of the line stands anywhere else, so a
// covering leaves a way open when none of those cells is under a building or the gap.
struct WayIndex {
    static constexpr int kReach = 2;  // a footprint about a line cell spans two cells aside
    int left = 0, bottom = 0, right = -1, top = -1;  // playable cells near the line
    std::vector<int> lineCells;
    std::vector<int> cells;              // the ways' cells near the line, one way after another
    std::vector<std::size_t> starts{0};  // per way: where its cells begin, and the end
    std::vector<std::uint32_t> onLine;   // per way: bit i when line cell i is on it
    std::size_t lastOpen = 0;            // the way found open last: tried first
};

// The fill inside the window about a line: padded by one closed slot all round, each
// slot holding the playable cell under it and whether it is free, closed by a
// building or the gap, or terrain.
struct LineWindow {
    static constexpr int kPadded = 2 * kWindowReach + 3;
    enum : std::uint8_t { kTerrain = 0, kClosed = 1, kFree = 2 };
    int left = 0, bottom = 0;         // the window's lower-left playable cell
    std::vector<int> cells;           // per padded slot: its playable cell, -1 on the padding
    std::vector<std::uint8_t> state;  // per padded slot; empty until the first fill
    CellFlood flood;                  // the last fill
    std::vector<int> closed;          // scratch: the cells a covering's fill closes
    std::vector<int> changed;         // slots the last fill closed
};

// What the checks of one line keep between its coverings. `mapFlood` is the natural's
// flood over the whole map, shared by its lines: after a whole-map check it holds
// that check's fill.
struct LineCheck {
    const MapAnalysis& map;
    std::vector<int> cells;  // the line's
    int before, after;
    int spotCell, selfCell;  // the natural's spot and own start location; -1 outside
    std::vector<int> otherStarts;
    LineWindow window;
    WayIndex ways;     // the ways past kept so far, inside the window and over the map
    WayIndex gapWays;  // ways past inside the window through the gap, the gap open
    CellFlood& mapFlood;
};

LineCheck makeLineCheck(const MapAnalysis& map, const StartLocation& start, const MapPoint& spot,
                        const WayOutLine& line, CellFlood& mapFlood);

// Whether the line closed (with its four-neighbours, so that a diagonal line does
// not leak between its cells) keeps the window's fill from passing: a line that
// does not is not the natural's way out. `blind`: the window cannot tell (a winding
// path), and no covering of the line can be checked.
bool lineClosesLocally(LineCheck& check, bool& blind);

// Whether the line closed whole keeps the natural from every other start location
// (a line that does not is not its only way out, and no covering of it closes). A
// way out found is kept as a leak.
bool closesTheWayOut(const MapAnalysis& map, const StartLocation& start, const Base& natural,
                     const WayOutLine& line, KeptWays& kept, CellFlood& flood);

// Adds the leaks kept so far to the line's ways, before its coverings are checked.
void addKeptLeaks(LineCheck& check, const KeptWays& kept);

// Whether the complete covering closes the natural as the header says: with its
// gap (gapIndex) when `gap`, else whole. Keeps what a failure teaches in `check` and
// `kept`; the covering's `taken` is lent for the fills and left as it was.
bool coveringCloses(LineCheck& check, KeptWays& kept, Covering& covering, bool gap);

// Eight-connected flood on Ground from `source` with the mask's cells closed as wall
// buildings (corner rule), breadth first; stops at the first of `targets` it takes
// (none: it floods the source's whole part). Returns that target, or -1.
int floodGround(const MapAnalysis& map, int source, const std::vector<char>& closed,
                const std::vector<int>& targets, CellFlood& flood);

// The cells of the start locations other than `self` inside the playable area.
std::vector<int> otherStartCells(const MapAnalysis& map, const StartLocation& self);

}  // namespace mapvane_internal
