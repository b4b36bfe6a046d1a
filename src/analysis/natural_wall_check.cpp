#include "analysis/natural_wall_check.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "analysis/corner_rule.h"
#include "analysis/walls.h"

namespace mapvane_internal {

namespace {

bool groundOpen(const MapAnalysis& map, int px, int py) {
    return map.insidePlayable(px, py) && map.isOpenCell(px, py, Ground);
}

int cellOrNone(const MapAnalysis& map, const MapPoint& point) {
    return map.insidePlayable(point.playableCellX, point.playableCellY)
               ? static_cast<int>(map.cellIndex(point.playableCellX, point.playableCellY))
               : -1;
}

// A diagonal step from `from` to `at` beside one side cell closed on Ground is
// closed by a building on the other side (corner_rule.h): a covering that takes
// that side cell may close the way, so it belongs to the way too.
void addCornerSide(const MapAnalysis& map, std::vector<int>& way, int at, int from) {
    const CellGrid grid = playableGrid(map);
    const int first = grid.cell(grid.x(at), grid.y(from));
    const int second = grid.cell(grid.x(from), grid.y(at));
    const bool firstOnGround = cellOpen(map, first, Ground);
    const bool secondOnGround = cellOpen(map, second, Ground);
    if (firstOnGround != secondOnGround) way.push_back(firstOnGround ? first : second);
}

// The whole-map flood's way from its source to the target it took.
std::vector<int> floodWay(const MapAnalysis& map, const CellFlood& flood) {
    std::vector<int> way;
    for (int at = flood.found;; at = flood.parentOf(at)) {
        way.push_back(at);
        const int from = flood.parentOf(at);
        if (from == at) break;
        addCornerSide(map, way, at, from);
    }
    return way;
}

// ---- The ways kept past a line ----

WayIndex wayIndexAbout(const MapAnalysis& map, const std::vector<int>& line) {
    const CellGrid grid = playableGrid(map);
    WayIndex index;
    index.lineCells = line;
    index.left = index.bottom = 1 << 30;
    for (int cell : line) {
        index.left = std::min(index.left, grid.x(cell) - WayIndex::kReach);
        index.right = std::max(index.right, grid.x(cell) + WayIndex::kReach);
        index.bottom = std::min(index.bottom, grid.y(cell) - WayIndex::kReach);
        index.top = std::max(index.top, grid.y(cell) + WayIndex::kReach);
    }
    return index;
}

bool nearLine(const MapAnalysis& map, const WayIndex& index, int cell) {
    const int x = cell % map.playableWidth, y = cell / map.playableWidth;
    return x >= index.left && x <= index.right && y >= index.bottom && y <= index.top;
}

void addWay(const MapAnalysis& map, WayIndex& index, const std::vector<int>& way) {
    std::uint32_t line = 0;
    for (int cell : way) {
        if (!nearLine(map, index, cell) ||
            std::find(index.cells.begin() + static_cast<std::ptrdiff_t>(index.starts.back()),
                      index.cells.end(), cell) != index.cells.end())
            continue;
        index.cells.push_back(cell);
        const auto on = std::find(index.lineCells.begin(), index.lineCells.end(), cell);
        if (on != index.lineCells.end()) line |= 1u << (on - index.lineCells.begin());
    }
    index.starts.push_back(index.cells.size());
    index.onLine.push_back(line);
}

bool wayOpen(const WayIndex& index, std::size_t way, const std::vector<char>& taken,
             std::uint32_t gap) {
    if (index.onLine[way] & gap) return false;
    for (std::size_t i = index.starts[way]; i < index.starts[way + 1]; ++i) {
        if (taken[static_cast<std::size_t>(index.cells[i])]) return false;
    }
    return true;
}

// Whether a kept way stays open past the buildings and the gap (-1: none). Coverings
// tried one after another mostly fail on the same way: it is tried first.
bool anyWayOpen(WayIndex& index, const std::vector<char>& taken, int gapIndex) {
    const std::uint32_t gap = gapIndex >= 0 ? 1u << gapIndex : 0u;
    if (index.lastOpen < index.onLine.size() && wayOpen(index, index.lastOpen, taken, gap))
        return true;
    for (std::size_t way = 0; way < index.onLine.size(); ++way) {
        if (wayOpen(index, way, taken, gap)) {
            index.lastOpen = way;
            return true;
        }
    }
    return false;
}

// ---- The window fill ----

bool insideWindow(const LineWindow& window, int px, int py) {
    return px >= window.left && px <= window.left + 2 * kWindowReach && py >= window.bottom &&
           py <= window.bottom + 2 * kWindowReach;
}

bool insideWindow(const LineCheck& check, int cell) {
    return insideWindow(check.window, cell % check.map.playableWidth,
                        cell / check.map.playableWidth);
}

// The cell's padded window slot; -1 outside the window.
int paddedSlotOf(const LineCheck& check, int cell) {
    const int x = cell % check.map.playableWidth, y = cell / check.map.playableWidth;
    if (!insideWindow(check.window, x, y)) return -1;
    return x - check.window.left + 1 + (y - check.window.bottom + 1) * LineWindow::kPadded;
}

// Per padded window slot the playable cell under it and its state: free when open
// on Ground, else terrain.
void findWindowCells(const MapAnalysis& map, LineWindow& window) {
    constexpr int kPadded = LineWindow::kPadded;
    window.cells.assign(static_cast<std::size_t>(kPadded * kPadded), -1);
    window.state.assign(window.cells.size(), LineWindow::kTerrain);
    for (int y = 1; y < kPadded - 1; ++y) {
        for (int x = 1; x < kPadded - 1; ++x) {
            const int px = window.left + x - 1, py = window.bottom + y - 1;
            if (!map.insidePlayable(px, py)) continue;
            const std::size_t slot = static_cast<std::size_t>(x + y * kPadded);
            window.cells[slot] = static_cast<int>(map.cellIndex(px, py));
            if (groundOpen(map, px, py)) window.state[slot] = LineWindow::kFree;
        }
    }
}

// Whether `before` reaches `after` inside the window with the cells closed too.
// Breadth-first, so that the way kept from a pass is a shortest one: it crosses
// few cells near the line, and later coverings miss it (and fail without a fill)
// more often. The fill starts at `before` whatever lies under it; outside the
// window (a winding path) it cannot tell, and passes: no covering counts.
bool windowPasses(LineCheck& check, const std::vector<int>& closed) {
    if (!insideWindow(check, check.before)) return true;
    LineWindow& window = check.window;
    if (window.state.empty()) findWindowCells(check.map, window);
    std::uint8_t* const state = window.state.data();
    window.changed.clear();
    for (int cell : closed) {
        const int slot = paddedSlotOf(check, cell);
        if (slot >= 0 && state[slot] == LineWindow::kFree) {
            state[slot] = LineWindow::kClosed;
            window.changed.push_back(slot);
        }
    }
    const int target = paddedSlotOf(check, check.after);
    const CellGrid grid{LineWindow::kPadded, LineWindow::kPadded};
    beginFlood(window.flood, grid.cellCount());
    seedFlood(window.flood, paddedSlotOf(check, check.before));
    const bool passes = spreadFlood<FloodOrder::BreadthFirst>(
                            window.flood, grid, kEightStepsByRow,
                            [state](int slot) { return state[slot] == LineWindow::kFree; },
                            [state](int first, int second) {
                                return diagonalStepOpen(state[first] == LineWindow::kFree,
                                                        state[second] == LineWindow::kFree,
                                                        state[first] != LineWindow::kTerrain,
                                                        state[second] != LineWindow::kTerrain);
                            },
                            [target](int slot) { return slot == target; }) >= 0;
    for (int slot : window.changed) state[slot] = LineWindow::kFree;
    return passes;
}

// Whether the cell before the line reaches the cell after it inside the window,
// past the buildings and, when it is closed, the gap.
bool passesLocally(LineCheck& check, const Covering& covering, bool gapClosed) {
    std::vector<int>& closed = check.window.closed;
    closed.clear();
    for (const Placement* building : covering.placed)
        closed.insert(closed.end(), building->cells.begin(),
                      building->cells.begin() + building->count);
    if (gapClosed && covering.gapIndex >= 0)
        closed.push_back(check.cells[static_cast<std::size_t>(covering.gapIndex)]);
    return windowPasses(check, closed);
}

// Keeps the last window fill's way from the cell before the line to the one after.
void rememberLocalWay(LineCheck& check, WayIndex& kept) {
    if (kept.onLine.size() >= kLeakLimit || !insideWindow(check, check.before))
        return;  // the fill did not run
    const LineWindow& window = check.window;
    std::vector<int> leak{check.after};
    const int start = paddedSlotOf(check, check.before);
    for (int at = paddedSlotOf(check, check.after); at != start;) {
        const int from = window.flood.parentOf(at);
        const int cell =
            from == start ? check.before : window.cells[static_cast<std::size_t>(from)];
        addCornerSide(check.map, leak, leak.back(), cell);
        leak.push_back(cell);
        at = from;
    }
    addWay(check.map, kept, leak);
}

// ---- What the whole-map fills leave ----

bool bordersLastFill(const LineCheck& check, int cell) {
    const MapAnalysis& map = check.map;
    const int px = cell % map.playableWidth, py = cell / map.playableWidth;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (map.insidePlayable(px + dx, py + dy) &&
                check.mapFlood.reached(static_cast<int>(map.cellIndex(px + dx, py + dy))))
                return true;
        }
    }
    return false;
}

bool closesAKeptPocket(const KeptWays& kept, const std::vector<char>& taken, int gap) {
    return std::any_of(kept.pockets.begin(), kept.pockets.end(),
                       [&](const std::vector<int>& border) {
                           return std::all_of(border.begin(), border.end(), [&](int cell) {
                               return cell == gap || taken[static_cast<std::size_t>(cell)];
                           });
                       });
}

// Keeps the closed cells around the last whole-map fill's part of the map: only
// the buildings' cells and the gap can be, the rest of the map being as it is.
void rememberPocket(const LineCheck& check, KeptWays& kept, const Covering& covering, int gap) {
    if (kept.pockets.size() >= kPocketLimit || check.mapFlood.pending.empty()) return;
    std::vector<int> border;
    if (gap >= 0 && bordersLastFill(check, gap)) border.push_back(gap);
    for (const Placement* building : covering.placed) {
        for (int k = 0; k < building->count; ++k) {
            const int cell = building->cells[static_cast<std::size_t>(k)];
            if (bordersLastFill(check, cell)) border.push_back(cell);
        }
    }
    std::sort(border.begin(), border.end());
    border.erase(std::unique(border.begin(), border.end()), border.end());
    kept.pockets.push_back(std::move(border));
}

// Keeps the last whole-map fill's way from the spot to another start location.
void rememberLeak(LineCheck& check, KeptWays& kept) {
    if (kept.leaks.size() >= kLeakLimit || check.mapFlood.found < 0) return;
    kept.leaks.push_back(floodWay(check.map, check.mapFlood));
    addWay(check.map, check.ways, kept.leaks.back());
}

Placement placementAt(const MapAnalysis& map, const std::vector<int>& line,
                      const std::vector<char>& forbidden, int size, int px, int py) {
    Placement placement;
    placement.building = wallBuildingAt(map.frame, size, px, py);
    placement.allowed = true;
    // The cells of wallBuildingAt(size, px, py), as footprintCells gives them.
    for (int y = py - 1; y < py - 1 + size; ++y) {
        for (int x = px - 1; x < px - 1 + size; ++x) {
            const bool inside = map.insidePlayable(x, y);
            const int cell = inside ? static_cast<int>(map.cellIndex(x, y)) : -1;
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

}  // namespace

std::vector<CellPlacements> placementsAlong(const MapAnalysis& map, const std::vector<int>& line,
                                            const std::vector<char>& forbidden, bool small) {
    std::vector<CellPlacements> along(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int px = line[i] % map.playableWidth, py = line[i] / map.playableWidth;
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

std::vector<int> otherStartCells(const MapAnalysis& map, const StartLocation& self) {
    std::vector<int> others;
    for (const std::unique_ptr<StartLocation>& other : map.startLocations) {
        if (other.get() == &self || !map.insidePlayable(other->playableCellX, other->playableCellY))
            continue;
        others.push_back(
            static_cast<int>(map.cellIndex(other->playableCellX, other->playableCellY)));
    }
    return others;
}

int floodGround(const MapAnalysis& map, int source, const std::vector<char>& closed,
                const std::vector<int>& targets, CellFlood& flood) {
    beginFlood(flood, closed.size());
    if (closed[static_cast<std::size_t>(source)]) return -1;
    seedFlood(flood, source);
    const char* const shut = closed.data();
    const std::uint8_t* const layers = map.pathing.data();
    const auto onGround = [layers](int cell) {
        return layers[static_cast<std::size_t>(cell) * kLayerCount + Ground] != 0;
    };
    return spreadFlood<FloodOrder::BreadthFirst>(
        flood, playableGrid(map), kEightStepsByRow,
        [&](int cell) { return !shut[cell] && onGround(cell); },
        [&](int first, int second) {
            const bool firstOnGround = onGround(first), secondOnGround = onGround(second);
            return diagonalStepOpen(firstOnGround && !shut[first], secondOnGround && !shut[second],
                                    firstOnGround, secondOnGround);
        },
        [&](int cell) { return std::find(targets.begin(), targets.end(), cell) != targets.end(); });
}

LineCheck makeLineCheck(const MapAnalysis& map, const StartLocation& start, const MapPoint& spot,
                        const WayOutLine& line, CellFlood& mapFlood) {
    LineCheck check{map,
                    line.cells,
                    line.before,
                    line.after,
                    cellOrNone(map, spot),
                    cellOrNone(map, start),
                    otherStartCells(map, start),
                    {},
                    wayIndexAbout(map, line.cells),
                    wayIndexAbout(map, line.cells),
                    mapFlood};
    const int middle = line.cells[line.cells.size() / 2];
    check.window.left = middle % map.playableWidth - kWindowReach;
    check.window.bottom = middle / map.playableWidth - kWindowReach;
    return check;
}

bool lineClosesLocally(LineCheck& check, bool& blind) {
    const MapAnalysis& map = check.map;
    std::vector<int> closed;
    for (int cell : check.cells) {
        const int px = cell % map.playableWidth, py = cell / map.playableWidth;
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{-1, 0},
                                     std::pair{0, 1}, std::pair{0, -1}}) {
            if (map.insidePlayable(px + dx, py + dy))
                closed.push_back(static_cast<int>(map.cellIndex(px + dx, py + dy)));
        }
    }
    blind = !insideWindow(check, check.before);
    return !windowPasses(check, closed);
}

bool closesTheWayOut(const MapAnalysis& map, const StartLocation& start, const Base& natural,
                     const WayOutLine& line, KeptWays& kept, CellFlood& flood) {
    std::vector<char> closed(map.cellIndex(0, map.playableHeight), 0);
    for (int cell : line.cells) {
        const int px = cell % map.playableWidth, py = cell / map.playableWidth;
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
    if (std::any_of(kept.leaks.begin(), kept.leaks.end(), missed)) return false;
    const std::vector<int> others = otherStartCells(map, start);
    const MapPoint& spot = *natural.townHall;
    if (!map.insidePlayable(spot.playableCellX, spot.playableCellY) || others.empty()) return true;
    const int source = static_cast<int>(map.cellIndex(spot.playableCellX, spot.playableCellY));
    if (floodGround(map, source, closed, others, flood) < 0) return true;
    if (kept.leaks.size() < kLeakLimit) kept.leaks.push_back(floodWay(map, flood));
    return false;
}

void addKeptLeaks(LineCheck& check, const KeptWays& kept) {
    for (const std::vector<int>& leak : kept.leaks) addWay(check.map, check.ways, leak);
}

bool coveringCloses(LineCheck& check, KeptWays& kept, Covering& covering, bool gap) {
    const int gapCell = gap ? check.cells[static_cast<std::size_t>(covering.gapIndex)] : -1;
    std::vector<char>& taken = covering.taken;
    // A way that an earlier covering left open and this one misses stays open.
    if (anyWayOpen(check.ways, taken, covering.gapIndex) || closesAKeptPocket(kept, taken, gapCell))
        return false;
    if (passesLocally(check, covering, true)) {
        rememberLocalWay(check, check.ways);
        return false;
    }
    if (gap && !anyWayOpen(check.gapWays, taken, -1)) {
        if (!passesLocally(check, covering, false)) return false;
        rememberLocalWay(check, check.gapWays);
    }
    if (check.spotCell < 0) return false;
    if (gapCell >= 0) taken[static_cast<std::size_t>(gapCell)] = 1;
    const bool past =
        floodGround(check.map, check.spotCell, taken, check.otherStarts, check.mapFlood) >= 0;
    // Taking no other start location, the fill went over the spot's whole part of
    // the map: whether its own is in it needs no second fill.
    const bool home = check.selfCell >= 0 && check.mapFlood.reached(check.selfCell);
    if (!past && !home) rememberPocket(check, kept, covering, gapCell);
    if (gapCell >= 0) taken[static_cast<std::size_t>(gapCell)] = 0;
    if (past) rememberLeak(check, kept);
    if (past || !home) return false;
    if (gapCell < 0) return true;
    return floodGround(check.map, check.spotCell, taken, check.otherStarts, check.mapFlood) >= 0;
}

}  // namespace mapvane_internal
