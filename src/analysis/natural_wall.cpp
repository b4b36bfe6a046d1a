#include "analysis/natural_wall.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/corner_rule.h"
#include "analysis/straight_distance.h"
#include "analysis/walls.h"

namespace {

int cellX(const MapAnalysis& map, int cell) { return cell % map.playableWidth; }
int cellY(const MapAnalysis& map, int cell) { return cell / map.playableWidth; }
int cellOf(const MapAnalysis& map, int px, int py) {
    return static_cast<int>(map.cellIndex(px, py));
}

bool groundOpen(const MapAnalysis& map, int px, int py) {
    return map.insidePlayable(px, py) && map.isOpenCell(px, py, Ground);
}

// Buffers of the breadth-first searches, kept between calls: a search touches a few
// thousand cells of a map of tens of thousands, so clearing or allocating per call
// would cost more than the search.
struct SearchScratch {
    std::vector<int> parent;
    std::vector<int> queue;  // one slot per playable cell: a cell is queued at most once
    std::size_t queued = 0;  // cells the last search queued
    int found = -1;          // the target cell the last search took, -1 when none
};

thread_local SearchScratch searchScratch;

// Eight-connected breadth-first search on Ground from one cell, stopping at the first
// target cell it takes when `targets` is given. Afterwards searchScratch.parent holds
// the parent of every reached cell (the source its own), -1 elsewhere. Reads the
// layer bytes directly and works on plain pointers into the scratch: it runs for
// every covering that passes the window's fill, and each access to a thread-local
// in the loop would cost a call.
bool searchFrom(const MapAnalysis& map, int source, const std::vector<char>& closed,
                const std::vector<int>& targets = {}) {
    SearchScratch& scratch = searchScratch;
    if (scratch.parent.size() != closed.size()) {
        scratch.parent.assign(closed.size(), -1);
        scratch.queue.assign(closed.size(), 0);
        scratch.queued = 0;
    }
    int* const parent = scratch.parent.data();
    int* const queue = scratch.queue.data();
    for (std::size_t i = 0; i < scratch.queued; ++i) parent[queue[i]] = -1;  // the last search's
    scratch.queued = 0;
    scratch.found = -1;
    if (closed[static_cast<std::size_t>(source)]) return false;
    const char* const shut = closed.data();
    const std::uint8_t* const layers = map.pathing.data();
    parent[source] = source;
    std::size_t count = 0;
    queue[count++] = source;
    const int width = map.playableWidth, height = map.playableHeight;
    int found = -1;
    for (std::size_t head = 0; head < count && found < 0; ++head) {
        const int at = queue[head];
        if (std::find(targets.begin(), targets.end(), at) != targets.end()) {
            found = at;
            break;
        }
        const int x = at % width, y = at / width;
        for (int dy = -1; dy <= 1; ++dy) {
            const int ny = y + dy;
            if (ny < 0 || ny >= height) continue;
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                if (nx < 0 || nx >= width) continue;
                const std::size_t next = static_cast<std::size_t>(nx + ny * width);
                if (parent[next] >= 0 || shut[next] || !layers[next * kLayerCount + Ground])
                    continue;
                if (dx != 0 && dy != 0) {
                    const std::size_t first = static_cast<std::size_t>(nx + y * width);
                    const std::size_t second = static_cast<std::size_t>(x + ny * width);
                    const bool firstOnGround = layers[first * kLayerCount + Ground] != 0;
                    const bool secondOnGround = layers[second * kLayerCount + Ground] != 0;
                    if (!diagonalStepOpen(firstOnGround && !shut[first],
                                          secondOnGround && !shut[second], firstOnGround,
                                          secondOnGround))
                        continue;
                }
                parent[next] = at;
                queue[count++] = static_cast<int>(next);
            }
        }
    }
    scratch.queued = count;
    scratch.found = found;
    return found >= 0;
}

struct Axis {
    int dx, dy;
};
constexpr Axis kAxes[4] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// The open cells across the point along the axis, from one end to the other.
std::vector<int> lineAcross(const MapAnalysis& map, int px, int py, Axis axis) {
    int x = px, y = py;
    while (groundOpen(map, x - axis.dx, y - axis.dy)) {
        x -= axis.dx;
        y -= axis.dy;
    }
    std::vector<int> line;
    for (; groundOpen(map, x, y); x += axis.dx, y += axis.dy) line.push_back(cellOf(map, x, y));
    return line;
}

float distanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float length = vx * vx + vy * vy;
    float t = length > 0.0f ? ((px - ax) * vx + (py - ay) * vy) / length : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return straightDistance(px, py, ax + t * vx, ay + t * vy);
}

// A line across the way out, with the path cells kLocalReach steps before and after
// it: a fill between them inside the window about the line rejects most coverings
// before the fills over the whole map run.
constexpr int kLocalReach = 8;
constexpr int kWindowReach = 17;

struct WayOutLine {
    std::vector<int> cells;
    int before = 0;  // path cells on the natural's side and beyond
    int after = 0;
    // Known once a search has asked: whether the line closed whole closes the way out
    // (1) or not (0), and whether the window could not tell (no covering is checked).
    int closes = -1;
    bool windowBlind = false;
};

// The wall a search looks for: with a one-cell gap, 3 x 3 and 2 x 2 footprints; or
// closing the line whole, 3 x 3 only.
struct WallKind {
    int maxBuildings;
    bool gap;
};
constexpr WallKind kGapWall{kNaturalWallBuildings, true};
constexpr WallKind kThreeWall{kNaturalThreeWallBuildings, false};

// The cells of the start locations other than `self` inside the playable area.
std::vector<int> otherStartCells(const MapAnalysis& map, const StartLocation& self) {
    std::vector<int> others;
    for (const std::unique_ptr<StartLocation>& other : map.startLocations) {
        if (other.get() == &self || !map.insidePlayable(other->playableCellX, other->playableCellY))
            continue;
        others.push_back(cellOf(map, other->playableCellX, other->playableCellY));
    }
    return others;
}

int cellOrNone(const MapAnalysis& map, const MapPoint& point) {
    return map.insidePlayable(point.playableCellX, point.playableCellY)
               ? cellOf(map, point.playableCellX, point.playableCellY)
               : -1;
}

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

// A diagonal step from `from` to `at` beside one side cell closed on Ground is
// closed by a building on the other side (corner_rule.h): a covering that takes
// that side cell may close the way, so it belongs to the way too.
void addCornerSide(const MapAnalysis& map, std::vector<int>& way, int at, int from) {
    const int first = cellOf(map, cellX(map, at), cellY(map, from));
    const int second = cellOf(map, cellX(map, from), cellY(map, at));
    const bool firstOnGround =
        map.pathing[static_cast<std::size_t>(first) * kLayerCount + Ground] != 0;
    const bool secondOnGround =
        map.pathing[static_cast<std::size_t>(second) * kLayerCount + Ground] != 0;
    if (firstOnGround != secondOnGround) way.push_back(firstOnGround ? first : second);
}

// The last whole-map search's way from its source to the target it took.
std::vector<int> lastSearchWay(const MapAnalysis& map) {
    std::vector<int> way;
    const std::vector<int>& parent = searchScratch.parent;
    for (int at = searchScratch.found;; at = parent[static_cast<std::size_t>(at)]) {
        way.push_back(at);
        const int from = parent[static_cast<std::size_t>(at)];
        if (from == at) break;
        addCornerSide(map, way, at, from);
    }
    return way;
}

// Ways past a line that failed coverings left open, each kept as its cells within a
// building's reach of the line: no building of the line stands anywhere else, so a
// covering leaves a way open when none of those cells is under a building or the gap.
// Coverings tried one after another mostly fail on the same way: it is tried first.
struct WayIndex {
    static constexpr int kReach = 2;  // a footprint about a line cell spans two cells aside
    int left = 0, bottom = 0, right = -1, top = -1;
    std::vector<int> lineCells;
    std::vector<int> cells;             // the ways' cells near the line, one way after another
    std::vector<std::size_t> starts;    // per way: where its cells begin, and the end
    std::vector<std::uint32_t> onLine;  // per way: bit i when line cell i is on it
    mutable std::size_t lastOpen = 0;

    WayIndex(const MapAnalysis& map, const std::vector<int>& line) : lineCells(line), starts{0} {
        left = bottom = 1 << 30;
        for (int cell : line) {
            left = std::min(left, cellX(map, cell) - kReach);
            right = std::max(right, cellX(map, cell) + kReach);
            bottom = std::min(bottom, cellY(map, cell) - kReach);
            top = std::max(top, cellY(map, cell) + kReach);
        }
    }

    bool near(const MapAnalysis& map, int cell) const {
        const int x = cellX(map, cell), y = cellY(map, cell);
        return x >= left && x <= right && y >= bottom && y <= top;
    }

    void add(const MapAnalysis& map, const std::vector<int>& way) {
        std::uint32_t line = 0;
        for (int cell : way) {
            if (!near(map, cell) ||
                std::find(cells.begin() + static_cast<std::ptrdiff_t>(starts.back()), cells.end(),
                          cell) != cells.end())
                continue;
            cells.push_back(cell);
            const auto on = std::find(lineCells.begin(), lineCells.end(), cell);
            if (on != lineCells.end()) line |= 1u << (on - lineCells.begin());
        }
        starts.push_back(cells.size());
        onLine.push_back(line);
    }

    bool open(std::size_t way, const std::vector<char>& taken, std::uint32_t gap) const {
        if (onLine[way] & gap) return false;
        for (std::size_t i = starts[way]; i < starts[way + 1]; ++i) {
            if (taken[static_cast<std::size_t>(cells[i])]) return false;
        }
        return true;
    }

    bool anyOpen(const std::vector<char>& taken, int gapIndex) const {
        const std::uint32_t gap = gapIndex >= 0 ? 1u << gapIndex : 0u;
        if (lastOpen < onLine.size() && open(lastOpen, taken, gap)) return true;
        for (std::size_t way = 0; way < onLine.size(); ++way) {
            if (open(way, taken, gap)) {
                lastOpen = way;
                return true;
            }
        }
        return false;
    }
};

// A building a search step may place about a line cell, worked out once per line:
// its cells, the line cells it covers and whether the terrain allows it at all.
struct Placement {
    WallBuilding building;
    std::array<int, 9> cells{};
    int count = 0;
    std::uint32_t covers = 0;  // bit i: line cell i lies under it
    bool allowed = false;      // in the map, on Buildable and Ground, off the mining area
};
// Per line cell: 3 x 3 about it, then 2 x 2, in the order the search tries them.
constexpr std::size_t kPlacementsPerCell = 13;
using CellPlacements = std::array<Placement, kPlacementsPerCell>;

Placement placementAt(const MapAnalysis& map, const std::vector<int>& line,
                      const std::vector<char>& forbidden, int size, int px, int py) {
    Placement placement;
    placement.building = wallBuildingAt(map.frame, size, px, py);
    placement.allowed = true;
    // The cells of wallBuildingAt(size, px, py), as footprintCells gives them.
    for (int y = py - 1; y < py - 1 + size; ++y) {
        for (int x = px - 1; x < px - 1 + size; ++x) {
            const bool inside = map.insidePlayable(x, y);
            const int cell = inside ? cellOf(map, x, y) : -1;
            placement.cells[static_cast<std::size_t>(placement.count++)] = cell;
            placement.allowed = placement.allowed && inside &&
                                !forbidden[static_cast<std::size_t>(cell)] &&
                                map.isOpenCell(x, y, Buildable) && map.isOpenCell(x, y, Ground);
            const auto on = std::find(line.begin(), line.end(), cell);
            if (inside && on != line.end()) placement.covers |= 1u << (on - line.begin());
        }
    }
    return placement;
}

// The placements about every line cell; 2 x 2 only where the wall may have them.
std::vector<CellPlacements> placementsAlong(const MapAnalysis& map, const std::vector<int>& line,
                                            const std::vector<char>& forbidden, bool small) {
    std::vector<CellPlacements> along(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int px = cellX(map, line[i]), py = cellY(map, line[i]);
        std::size_t next = 0;
        for (int size : {3, 2}) {
            const int low = size == 3 ? -1 : 0, high = 1;
            for (int oy = low; oy <= high; ++oy) {
                for (int ox = low; ox <= high; ++ox) {
                    Placement& placement = along[i][next++];
                    placement = placementAt(map, line, forbidden, size, px + ox, py + oy);
                    placement.allowed = placement.allowed && (size == 3 || small);
                }
            }
        }
    }
    return along;
}

// The search over coverings of the line; see the header.
class Covering {
  public:
    Covering(const MapAnalysis& map, const StartLocation& start, const MapPoint& hall,
             const WayOutLine& line, const std::vector<char>& mining, const WallKind& wallKind,
             int& trialsLeft, int stepBound, KeptWays& keptWays)
        : analysed(map),
          spot(hall),
          cells(line.cells),
          forbidden(mining),
          kind(wallKind),
          taken(mining.size(), 0),
          trials(trialsLeft),
          stepLimit(stepBound),
          leaks(keptWays.leaks),
          pockets(keptWays.pockets),
          before(line.before),
          after(line.after),
          spotCell(cellOrNone(map, hall)),
          selfCell(cellOrNone(map, start)),
          otherStarts(otherStartCells(map, start)),
          ways(map, line.cells),
          gapWays(map, line.cells) {
        const int middle = cells[cells.size() / 2];
        windowLeft = cellX(map, middle) - kWindowReach;
        windowBottom = cellY(map, middle) - kWindowReach;
    }

    // Whether the line closed (with its four-neighbours, so that a diagonal line does
    // not leak between its cells) keeps the window's fill from passing: a line that
    // does not is not the natural's way out.
    bool lineClosesLocally() {
        std::vector<int> closed;
        for (int cell : cells) {
            const int px = cellX(analysed, cell), py = cellY(analysed, cell);
            for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{-1, 0},
                                         std::pair{0, 1}, std::pair{0, -1}}) {
                if (analysed.insidePlayable(px + dx, py + dy))
                    closed.push_back(cellOf(analysed, px + dx, py + dy));
            }
        }
        // Where the window cannot tell, no covering of the line is checked.
        if (!insideWindow(cellX(analysed, before), cellY(analysed, before))) stopped = true;
        return !windowPasses(closed);
    }

    bool search(Wall& wall) {
        placements = placementsAlong(analysed, cells, forbidden, kind.gap);
        for (const std::vector<int>& leak : leaks) ways.add(analysed, leak);
        if (!step(0)) return false;
        wall.found = true;
        wall.closed = true;
        wall.hasGap = kind.gap;
        if (kind.gap) {
            const int gap = cells[static_cast<std::size_t>(gapIndex)];
            wall.gap = fromPlayableCell(analysed.frame, cellX(analysed, gap), cellY(analysed, gap));
        }
        wall.buildings = chosen;
        return true;
    }

    // Whether a bound (coverings, steps, the window) left coverings unchecked.
    bool stoppedAtBound() const { return stopped; }
    int stepsTaken() const { return steps; }
    int coveringsChecked() const { return checked; }

  private:
    bool step(std::size_t index) {
        while (index < cells.size() && (isCovered(index) || static_cast<int>(index) == gapIndex))
            ++index;
        if (index == cells.size()) return (gapIndex >= 0) == kind.gap && accepted();
        if (!mayCoverTheRest(index)) return false;
        if (trials <= 0 || ++steps > stepLimit) {
            stopped = true;
            return false;
        }
        if (static_cast<int>(chosen.size()) < kind.maxBuildings) {
            for (const Placement& placement : placements[index]) {
                if (tryBuilding(placement, index)) return true;
            }
        }
        if (kind.gap && gapIndex < 0) {
            gapIndex = static_cast<int>(index);
            if (step(index + 1)) return true;
            gapIndex = -1;
        }
        return false;
    }

    // Whether the buildings left could still cover the line cells left, from `index`
    // on: a 3 x 3 footprint holds at most three cells of a straight line on any axis.
    bool mayCoverTheRest(std::size_t index) const {
        std::uint32_t rest = ((1u << cells.size()) - 1) & ~covered & (~0u << index);
        if (gapIndex >= 0) rest &= ~(1u << gapIndex);
        int open = 0;
        for (; rest; rest &= rest - 1) ++open;
        if (kind.gap && gapIndex < 0) --open;
        return open <= 3 * (kind.maxBuildings - static_cast<int>(chosen.size()));
    }

    bool isCovered(std::size_t index) const { return covered >> index & 1u; }

    // The placement tried as the next building of the wall. Runs for every step of
    // the search: no allocation.
    bool tryBuilding(const Placement& placement, std::size_t index) {
        if (!placement.allowed || (gapIndex >= 0 && (placement.covers >> gapIndex & 1u)))
            return false;
        const auto first = placement.cells.begin(), last = first + placement.count;
        if (std::any_of(first, last,
                        [&](int cell) { return taken[static_cast<std::size_t>(cell)]; }))
            return false;
        const std::uint32_t wasCovered = covered;
        for (auto cell = first; cell != last; ++cell) taken[static_cast<std::size_t>(*cell)] = 1;
        covered |= placement.covers;
        chosen.push_back(placement.building);
        placed.push_back(&placement);
        if (step(index + 1)) return true;
        placed.pop_back();
        chosen.pop_back();
        covered = wasCovered;
        for (auto cell = first; cell != last; ++cell) taken[static_cast<std::size_t>(*cell)] = 0;
        return false;
    }

    bool insideWindow(int px, int py) const {
        return px >= windowLeft && px <= windowLeft + 2 * kWindowReach && py >= windowBottom &&
               py <= windowBottom + 2 * kWindowReach;
    }

    // Whether the cell before the line reaches the cell after it inside the window,
    // past the buildings and, when it is closed, the gap.
    bool passesLocally(bool gapClosed) {
        closedNow.clear();
        for (const Placement* building : placed)
            closedNow.insert(closedNow.end(), building->cells.begin(),
                             building->cells.begin() + building->count);
        if (gapClosed && gapIndex >= 0)
            closedNow.push_back(cells[static_cast<std::size_t>(gapIndex)]);
        return windowPasses(closedNow);
    }

    // The window's slots are padded by one closed slot all round, so that a step needs
    // no bounds test, and each holds one state byte: a fill runs for most coverings
    // that no kept way settles, and its cost is the tests per step.
    static constexpr int kPadded = 2 * kWindowReach + 3;
    enum : std::uint8_t { kTerrain = 0, kClosed = 1, kFree = 2, kReached = 4 };

    // Whether `before` reaches `after` inside the window with the cells closed too.
    // Breadth-first, so that the way kept from a pass is a shortest one: it crosses
    // few cells near the line, and later coverings miss it (and fail without a fill)
    // more often. The fill starts at `before` whatever lies under it.
    bool windowPasses(const std::vector<int>& closed) {
        // Outside the window (a winding path) the fill cannot tell: no covering counts.
        if (!insideWindow(cellX(analysed, before), cellY(analysed, before))) return true;
        if (windowState.empty()) findWindowCells();
        std::uint8_t* const state = windowState.data();
        changed.clear();
        for (int cell : closed) {
            const int slot = paddedSlotOf(cell);
            if (slot >= 0 && state[slot] == kFree) {
                state[slot] = kClosed;
                changed.push_back(slot);
            }
        }
        const int start = paddedSlotOf(before), target = paddedSlotOf(after);
        std::vector<int>& queue = localQueue;
        queue.assign(1, start);
        state[start] |= kReached;
        bool passes = false;
        for (std::size_t head = 0; head < queue.size() && !passes; ++head) {
            const int at = queue[head];
            passes = at == target;
            if (!passes) reachFrom(at);
        }
        for (int slot : queue) state[slot] &= ~kReached;
        for (int slot : changed) state[slot] = kFree;
        return passes;
    }

    // Queues the free slots next to `at`, diagonal steps by the corner rule
    // (corner_rule.h): a side slot is free, closed by a building or the gap, or terrain.
    void reachFrom(int at) {
        std::uint8_t* const state = windowState.data();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int next = at + dx + dy * kPadded;
                if (state[next] != kFree) continue;
                if (dx != 0 && dy != 0) {
                    const int first = state[at + dx] & 3, second = state[at + dy * kPadded] & 3;
                    if (!diagonalStepOpen(first == kFree, second == kFree, first != kTerrain,
                                          second != kTerrain))
                        continue;
                }
                state[next] |= kReached;
                localParent[static_cast<std::size_t>(next)] = at;
                localQueue.push_back(next);
            }
        }
    }

    // Per padded window slot the playable cell under it (-1 on the padding) and its
    // state: free when open on Ground, else terrain.
    void findWindowCells() {
        windowCells.assign(static_cast<std::size_t>(kPadded * kPadded), -1);
        windowState.assign(windowCells.size(), kTerrain);
        localParent.assign(windowCells.size(), -1);
        for (int y = 1; y < kPadded - 1; ++y) {
            for (int x = 1; x < kPadded - 1; ++x) {
                const int px = windowLeft + x - 1, py = windowBottom + y - 1;
                if (!analysed.insidePlayable(px, py)) continue;
                const std::size_t slot = static_cast<std::size_t>(x + y * kPadded);
                windowCells[slot] = cellOf(analysed, px, py);
                if (groundOpen(analysed, px, py)) windowState[slot] = kFree;
            }
        }
    }

    // With the gap (if any) closed too the natural keeps its way to its own main and
    // nobody else's; with the gap open the way out is there.
    bool accepted() {
        --trials;
        ++checked;
        const int gap = kind.gap ? cells[static_cast<std::size_t>(gapIndex)] : -1;
        // A way that an earlier covering left open and this one misses stays open.
        if (ways.anyOpen(taken, gapIndex) || closesAKeptPocket(gap)) return false;
        if (passesLocally(true)) {
            rememberLocalWay(ways);
            return false;
        }
        if (kind.gap && !gapWays.anyOpen(taken, -1)) {
            if (!passesLocally(false)) return false;
            rememberLocalWay(gapWays);
        }
        if (spotCell < 0) return false;
        if (gap >= 0) taken[static_cast<std::size_t>(gap)] = 1;
        const bool past = searchFrom(analysed, spotCell, taken, otherStarts);
        // Taking no other start location, the fill went over the spot's whole part of
        // the map: whether its own is in it needs no second fill.
        const bool home =
            selfCell >= 0 && searchScratch.parent[static_cast<std::size_t>(selfCell)] >= 0;
        if (!past && !home) rememberPocket(gap);
        if (gap >= 0) taken[static_cast<std::size_t>(gap)] = 0;
        if (past) rememberLeak();
        if (past || !home) return false;
        if (gap < 0) return true;
        return searchFrom(analysed, spotCell, taken, otherStarts);
    }

    bool bordersLastFill(int cell) const {
        const int px = cellX(analysed, cell), py = cellY(analysed, cell);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (analysed.insidePlayable(px + dx, py + dy) &&
                    searchScratch.parent[analysed.cellIndex(px + dx, py + dy)] >= 0)
                    return true;
            }
        }
        return false;
    }

    bool closesAKeptPocket(int gap) const {
        return std::any_of(pockets.begin(), pockets.end(), [&](const std::vector<int>& border) {
            return std::all_of(border.begin(), border.end(), [&](int cell) {
                return cell == gap || taken[static_cast<std::size_t>(cell)];
            });
        });
    }

    // Keeps the closed cells around the last whole-map fill's part of the map: only
    // the buildings' cells and the gap can be, the rest of the map being as it is.
    void rememberPocket(int gap) {
        if (pockets.size() >= kPocketLimit || searchScratch.queued == 0) return;
        std::vector<int> border;
        if (gap >= 0 && bordersLastFill(gap)) border.push_back(gap);
        for (const Placement* building : placed) {
            for (int k = 0; k < building->count; ++k) {
                const int cell = building->cells[static_cast<std::size_t>(k)];
                if (bordersLastFill(cell)) border.push_back(cell);
            }
        }
        std::sort(border.begin(), border.end());
        border.erase(std::unique(border.begin(), border.end()), border.end());
        pockets.push_back(std::move(border));
    }

    // Keeps the last search's way from the spot to another start location.
    void rememberLeak() {
        if (leaks.size() >= kLeakLimit || searchScratch.found < 0) return;
        leaks.push_back(lastSearchWay(analysed));
        ways.add(analysed, leaks.back());
    }

    // Keeps the last window fill's way from the cell before the line to the one after.
    void rememberLocalWay(WayIndex& kept) {
        if (kept.onLine.size() >= kLeakLimit ||
            !insideWindow(cellX(analysed, before), cellY(analysed, before))) {
            return;  // the fill did not run
        }
        std::vector<int> leak{after};
        const int start = paddedSlotOf(before);
        for (int at = paddedSlotOf(after); at != start;) {
            const int from = localParent[static_cast<std::size_t>(at)];
            const int cell = from == start ? before : windowCells[static_cast<std::size_t>(from)];
            addCornerSide(analysed, leak, leak.back(), cell);
            leak.push_back(cell);
            at = from;
        }
        kept.add(analysed, leak);
    }

    // The cell's padded window slot; -1 outside the window.
    int paddedSlotOf(int cell) const {
        const int x = cellX(analysed, cell), y = cellY(analysed, cell);
        if (!insideWindow(x, y)) return -1;
        return x - windowLeft + 1 + (y - windowBottom + 1) * kPadded;
    }

    const MapAnalysis& analysed;
    MapPoint spot;
    std::vector<int> cells;
    const std::vector<char>& forbidden;
    const WallKind& kind;
    std::vector<char> taken;                 // cells under the chosen buildings
    std::uint32_t covered = 0;               // bit i: line cell i lies under them
    std::vector<CellPlacements> placements;  // per line cell, once the search starts
    std::vector<WallBuilding> chosen;
    std::vector<const Placement*> placed;  // the chosen buildings' placements
    int gapIndex = -1;
    int& trials;                           // coverings left to check on this line
    int stepLimit;                         // search steps this line may take
    std::vector<std::vector<int>>& leaks;  // ways out earlier coverings left open
    std::vector<std::vector<int>>& pockets;
    int steps = 0;
    int checked = 0;       // complete coverings checked
    bool stopped = false;  // a bound left coverings unchecked
    int before, after;
    int windowLeft = 0, windowBottom = 0;
    std::vector<int> localQueue;
    std::vector<int> localParent;  // per padded slot: the slot the last window fill came from
    std::vector<int> windowCells;
    std::vector<std::uint8_t> windowState;
    std::vector<int> closedNow, changed;  // a window fill's closed cells and slots
    int spotCell, selfCell;               // -1 outside the playable area
    std::vector<int> otherStarts;
    WayIndex ways;     // the ways past kept so far, inside the window and over the map
    WayIndex gapWays;  // ways past inside the window through the gap, the gap open
};

// Cells of the line that no building may take: unbuildable or in the mining area.
int blockedCells(const MapAnalysis& map, const std::vector<int>& line,
                 const std::vector<char>& mining) {
    int blocked = 0;
    for (int cell : line) {
        blocked += mining[static_cast<std::size_t>(cell)] ||
                   !map.isOpenCell(cellX(map, cell), cellY(map, cell), Buildable);
    }
    return blocked;
}

// The breadth-first path from the spot to the nearest other start location, from
// the cell after the spot; empty when none is reached.
std::vector<int> pathToNearestOther(const MapAnalysis& map, const StartLocation& self, int source) {
    const std::vector<char> none(map.cellIndex(0, map.playableHeight), 0);
    searchFrom(map, source, none);
    const std::vector<int>& parent = searchScratch.parent;
    std::vector<int> best;
    for (const std::unique_ptr<StartLocation>& other : map.startLocations) {
        if (other.get() == &self || !map.insidePlayable(other->playableCellX, other->playableCellY))
            continue;
        const int cell = cellOf(map, other->playableCellX, other->playableCellY);
        if (parent[static_cast<std::size_t>(cell)] < 0) continue;
        std::vector<int> path;
        for (int at = cell; at != source; at = parent[static_cast<std::size_t>(at)])
            path.push_back(at);
        if (best.empty() || path.size() < best.size()) best = std::move(path);
    }
    std::reverse(best.begin(), best.end());
    return best;
}

// The lines across that path within the choke's distances which buildings could
// cover (at most one cell they cannot take, the gap), shortest first, each once: the
// candidate lines.
std::vector<WayOutLine> linesAcrossTheWayOut(const MapAnalysis& map, const StartLocation& self,
                                             const MapPoint& spot,
                                             const std::vector<char>& mining) {
    const int source = cellOf(map, spot.playableCellX, spot.playableCellY);
    const std::vector<int> path = pathToNearestOther(map, self, source);
    const int last = static_cast<int>(path.size()) - 1;
    std::vector<WayOutLine> lines;
    for (int i = 0; i <= last; ++i) {
        const int cell = path[static_cast<std::size_t>(i)];
        const float away =
            straightDistance(fromPlayableCell(map.frame, cellX(map, cell), cellY(map, cell)), spot);
        if (away < kChokeNearest || mining[static_cast<std::size_t>(cell)]) continue;
        if (away > kChokeFarthest) break;
        for (const Axis& axis : kAxes) {
            WayOutLine line{lineAcross(map, cellX(map, cell), cellY(map, cell), axis),
                            path[static_cast<std::size_t>(std::max(0, i - kLocalReach))],
                            path[static_cast<std::size_t>(std::min(last, i + kLocalReach))]};
            if (static_cast<int>(line.cells.size()) > 3 * kNaturalWallBuildings + 1) continue;
            if (blockedCells(map, line.cells, mining) > 1) continue;
            const bool known =
                std::any_of(lines.begin(), lines.end(),
                            [&](const WayOutLine& other) { return other.cells == line.cells; });
            if (!known) lines.push_back(std::move(line));
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const WayOutLine& a, const WayOutLine& b) {
        return a.cells.size() < b.cells.size();
    });
    return lines;
}

// Whether the line closed whole (with its four-neighbours, so that a diagonal line does
// not leak between its cells) keeps the natural from every other start location: a
// line that does not is not its only way out, and no covering of it closes.
bool closesTheWayOut(const MapAnalysis& map, const StartLocation& start, const Base& natural,
                     const WayOutLine& line, std::vector<std::vector<int>>& leaks) {
    std::vector<char> closed(map.cellIndex(0, map.playableHeight), 0);
    for (int cell : line.cells) {
        const int px = cellX(map, cell), py = cellY(map, cell);
        closed[static_cast<std::size_t>(cell)] = 1;
        for (const auto& [dx, dy] :
             {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            if (map.insidePlayable(px + dx, py + dy)) closed[map.cellIndex(px + dx, py + dy)] = 1;
        }
    }
    // A way out kept from an earlier line or covering that misses this one is still open.
    const auto missed = [&](const std::vector<int>& way) {
        return std::none_of(way.begin(), way.end(),
                            [&](int cell) { return closed[static_cast<std::size_t>(cell)]; });
    };
    if (std::any_of(leaks.begin(), leaks.end(), missed)) return false;
    if (!reachesOtherStart(map, natural.townHall, start, closed)) return true;
    if (leaks.size() < kLeakLimit) leaks.push_back(lastSearchWay(map));
    return false;
}

// The search's bounds: coverings checked and steps taken in all, and for one line.
struct SearchBounds {
    int coverings;
    int steps;
    int lineSteps;
    bool shareCoverings;  // each line gets an equal share of the coverings left
};
// The first search's lines are bounded one by one: the bound in all never binds.
constexpr SearchBounds kFirstBounds{kNaturalWallTrialLimit,
                                    2 * kNaturalWallStepLimit* static_cast<int>(kNaturalWallLines),
                                    kNaturalWallStepLimit, true};
constexpr SearchBounds kProofBounds{kNaturalWallProofCoverings, kNaturalWallProofSteps,
                                    kNaturalWallProofSteps, false};

// Searches the lines in order for a wall of the kind within the bounds; the verdict
// and its figures go into `search`.
// What the searches at one natural share: its mining area, the candidate lines with
// what is known of them, and the ways out that failed coverings left open (valid for
// any covering that takes none of their cells).
struct NaturalSearch {
    const MapAnalysis& map;
    const StartLocation& start;
    const Base& natural;
    std::vector<char> mining;
    std::vector<WayOutLine> lines;
    KeptWays kept;
};

// Searches the first `count` lines of `lines` in order for a wall of the kind within
// the bounds; the verdict and its figures go into `search`.
Wall searchLines(NaturalSearch& at, const std::vector<WayOutLine*>& candidates, std::size_t count,
                 const WallKind& kind, const SearchBounds& bounds, WallSearch& search) {
    const MapAnalysis& map = at.map;
    const std::vector<WayOutLine*> lines(
        candidates.begin(),
        candidates.begin() + static_cast<std::ptrdiff_t>(std::min(count, candidates.size())));
    Wall wall;
    search = WallSearch{};
    search.maxBuildings = kind.maxBuildings;
    search.candidateLines = static_cast<int>(candidates.size());
    bool stopped = lines.size() < candidates.size();
    int trialsLeft = bounds.coverings;
    int stepsLeft = bounds.steps;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (trialsLeft <= 0 || stepsLeft <= 0) {
            stopped = true;
            break;
        }
        WayOutLine& line = *lines[index];
        // Each line may spend its share of what is left, so that a line whose
        // coverings all fail cannot leave none to the lines after it.
        const int share = bounds.shareCoverings
                              ? trialsLeft / static_cast<int>(lines.size() - index)
                              : trialsLeft;
        const int granted = std::max(share, 1);
        int lineTrials = granted;
        Covering covering(map, at.start, at.natural.townHall, line, at.mining, kind, lineTrials,
                          std::min(bounds.lineSteps, stepsLeft), at.kept);
        ++search.lines;
        if (line.closes < 0) {
            line.closes = covering.lineClosesLocally() &&
                          closesTheWayOut(map, at.start, at.natural, line, at.kept.leaks);
            line.windowBlind = covering.stoppedAtBound();
        }
        stopped = stopped || line.windowBlind;
        if (!line.closes) continue;
        const bool found = covering.search(wall);
        trialsLeft -= granted - lineTrials;
        stepsLeft -= covering.stepsTaken();
        search.coverings += covering.coveringsChecked();
        if (found) {
            search.verdict = WallVerdict::Found;
            return wall;
        }
        stopped = stopped || covering.stoppedAtBound();
    }
    search.verdict = stopped ? WallVerdict::StoppedAtLimit : WallVerdict::NoneExists;
    return wall;
}

}  // namespace

bool reaches(const MapAnalysis& map, const MapPoint& from, const MapPoint& to,
             const std::vector<char>& closed) {
    if (!map.insidePlayable(from.playableCellX, from.playableCellY) ||
        !map.insidePlayable(to.playableCellX, to.playableCellY)) {
        return false;
    }
    return searchFrom(map, cellOf(map, from.playableCellX, from.playableCellY), closed,
                      {cellOf(map, to.playableCellX, to.playableCellY)});
}

std::vector<char> miningArea(const MapAnalysis& map, const Base& natural) {
    std::vector<char> mask(map.cellIndex(0, map.playableHeight), 0);
    if (!natural.hasTownHall) return mask;
    const MapPoint& spot = natural.townHall;
    const int reach = 14;
    for (int py = spot.playableCellY - reach; py <= spot.playableCellY + reach; ++py) {
        for (int px = spot.playableCellX - reach; px <= spot.playableCellX + reach; ++px) {
            if (!map.insidePlayable(px, py)) continue;
            const MapPoint centre = fromPlayableCell(map.frame, px, py);
            bool inside =
                std::abs(px - spot.playableCellX) <= 2 && std::abs(py - spot.playableCellY) <= 2;
            for (const Resource* resource : natural.resourceList) {
                if (inside) break;
                inside = distanceToSegment(centre.x, centre.y, spot.x, spot.y, resource->x,
                                           resource->y) <= kMiningLaneHalfWidth;
            }
            if (inside) mask[map.cellIndex(px, py)] = 1;
        }
    }
    return mask;
}

bool reachesAnyOf(const MapAnalysis& map, const MapPoint& from, const std::vector<int>& targets,
                  const std::vector<char>& closed) {
    if (!map.insidePlayable(from.playableCellX, from.playableCellY) || targets.empty())
        return false;
    return searchFrom(map, cellOf(map, from.playableCellX, from.playableCellY), closed, targets);
}

bool reachesOtherStart(const MapAnalysis& map, const MapPoint& from, const StartLocation& self,
                       const std::vector<char>& closed) {
    return reachesAnyOf(map, from, otherStartCells(map, self), closed);
}

NaturalWalls findNaturalWalls(const MapAnalysis& map, const StartLocation& start) {
    NaturalWalls walls;
    const Base* natural = start.naturalBase;
    if (!natural || !natural->hasTownHall) return walls;
    NaturalSearch at{map, start, *natural, miningArea(map, *natural), {}, {}};
    at.lines = linesAcrossTheWayOut(map, start, natural->townHall, at.mining);
    std::vector<WayOutLine*> gapLines, threeLines;
    for (WayOutLine& line : at.lines) {
        gapLines.push_back(&line);
        // Every cell covered: no cell the buildings cannot take, at most three across.
        if (static_cast<int>(line.cells.size()) <= 3 * kNaturalThreeWallBuildings &&
            blockedCells(map, line.cells, at.mining) == 0)
            threeLines.push_back(&line);
    }
    // The first search, quick on ladder maps, gives the wall where it finds one; where
    // it stops at its bounds the search for a proof goes on with wider ones.
    walls.gapWall =
        searchLines(at, gapLines, kNaturalWallLines, kGapWall, kFirstBounds, walls.gapSearch);
    if (walls.gapSearch.verdict == WallVerdict::StoppedAtLimit) {
        walls.gapWall = searchLines(at, gapLines, kNaturalWallProofLines, kGapWall, kProofBounds,
                                    walls.gapSearch);
    }
    walls.threeWall = searchLines(at, threeLines, kNaturalWallProofLines, kThreeWall, kProofBounds,
                                  walls.threeSearch);
    return walls;
}

Wall findNaturalWall(const MapAnalysis& map, const StartLocation& start) {
    return findNaturalWalls(map, start).gapWall;
}
