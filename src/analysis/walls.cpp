/*
 * Finds three buildings that shut the main ramp of a start location, and stores that result and
 * the natural walls in the start location. findWalls drives it: candidates lists footprints,
 * trialsInOrder combines them into index triples, and findMainRampWall puts each triple to one
 * WindowFill, mayClose before closes. That object remembers the leaks of failed fills from trial
 * to trial, so it serves the search at one ramp only. Cells have two numberings, the map's
 * playable cell index and the window slot, and slot converts the first into the second.
 */
#include "analysis/walls.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "analysis/corner_rule.h"
#include "analysis/natural_wall.h"
#include "analysis/straight_distance.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

struct Candidate {
    WallBuilding building;
    std::vector<int> cells;
    float distance = 0.0f;     // from the top's centre
    int left = 0, bottom = 0;  // playable cell of the footprint's lower-left corner
};

// Holds indices into the supply and production lists, so a trial means something only together
// with the lists it was built from.
struct Trial {
    int supplyA, supplyB, production;
    float score;
};

int cellX(const MapAnalysis& map, int cell) { return cell % map.playableWidth; }
int cellY(const MapAnalysis& map, int cell) { return cell / map.playableWidth; }

bool touchesTop(const std::vector<int>& cells, const std::vector<char>& nearTop) {
    for (int cell : cells) {
        if (nearTop[static_cast<std::size_t>(cell)]) return true;
    }
    return false;
}

bool footprintAllowed(const MapAnalysis& map, const MainRamp& ramp, const std::vector<int>& cells) {
    for (int cell : cells) {
        // Has to come before the coordinates: -1 stands for a cell outside the playable area and
        // would index mainSide out of range. touchesTop relies on this check too.
        if (cell < 0) return false;
        const int px = cellX(map, cell), py = cellY(map, cell);
        if (!map.isOpenCell(px, py, Buildable) || !map.isOpenCell(px, py, Ground)) return false;
        if (!ramp.mainSide[static_cast<std::size_t>(cell)]) return false;
    }
    return true;
}

// One flag per playable cell. Each top cell marks the block around it, 3 x 3 with a reach of 1,
// cut off at the playable edge.
std::vector<char> cellsNearTop(const MapAnalysis& map, const MainRamp& ramp) {
    std::vector<char> near(ramp.mainSide.size(), 0);
    for (int cell : ramp.topCells) {
        const int px = cellX(map, cell), py = cellY(map, cell);
        for (int dy = -kWallCandidateReach; dy <= kWallCandidateReach; ++dy) {
            for (int dx = -kWallCandidateReach; dx <= kWallCandidateReach; ++dx) {
                if (map.insidePlayable(px + dx, py + dy)) near[map.cellIndex(px + dx, py + dy)] = 1;
            }
        }
    }
    return near;
}

std::vector<Candidate> candidates(const MapAnalysis& map, const MainRamp& ramp, int size) {
    const std::vector<char> nearTop = cellsNearTop(map, ramp);
    std::vector<Candidate> found;
    // 10 - 3 = 7. A size 3 footprint centred 7 cells away ends 8 cells away, so each candidate
    // lies wholly inside the fill's window and all its cells have slots there.
    const int reach = kWallWindowReach - 3;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const WallBuilding building = wallBuildingAt(
                map.frame, size, ramp.top.playableCellX + dx, ramp.top.playableCellY + dy);
            const std::vector<int> cells = footprintCells(map, building);
            if (!footprintAllowed(map, ramp, cells) || !touchesTop(cells, nearTop)) continue;
            // footprintCells lists the lower-left cell first, so the front cell is the corner that
            // overlap works from.
            found.push_back({building, cells, straightDistance(building.centre, ramp.top),
                             cellX(map, cells.front()), cellY(map, cells.front())});
        }
    }
    return found;
}

// Footprints are squares of whole cells: they overlap when their spans do on both axes.
bool overlap(const Candidate& a, const Candidate& b) {
    // Buildings may stand side by side: size 2 at left 4 covers columns 4 and 5, and against size
    // 3 at left 6 the test 6 < 4 + 2 fails, so they do not overlap.
    const int sizeA = a.building.size, sizeB = b.building.size;
    return a.left < b.left + sizeB && b.left < a.left + sizeA && a.bottom < b.bottom + sizeB &&
           b.bottom < a.bottom + sizeA;
}

// The fill from the ramp inside the window, buildings closed: true when it stays
// within kWallPocketReach of the top on the main's side.
class WindowFill {
  public:
    // Reads the terrain once for all trials; between fills only built changes, and leaks grows.
    // Slots outside the playable area or without open ground stay 0 in both open and deep.
    WindowFill(const MapAnalysis& map, const MainRamp& ramp) : analysed(map) {
        left = ramp.top.playableCellX - kWallWindowReach;
        bottom = ramp.top.playableCellY - kWallWindowReach;
        side = 2 * kWallWindowReach + 1;
        open.assign(static_cast<std::size_t>(side * side), 0);
        built.assign(open.size(), 0);
        deep.assign(open.size(), 0);
        leaks.assign(open.size(), 0);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int px = left + x, py = bottom + y;
                if (!map.insidePlayable(px, py) || !map.isOpenCell(px, py, Ground)) continue;
                const std::size_t at = static_cast<std::size_t>(x + y * side);
                open[at] = 1;
                const bool far = std::max(std::abs(x - kWallWindowReach),
                                          std::abs(y - kWallWindowReach)) >= kWallPocketReach;
                // Distance alone does not make a slot deep. It must also be on the main's side and
                // no lower than the main, so a fill that runs far down the other side is no leak.
                deep[at] = far && ramp.mainSide[map.cellIndex(px, py)] &&
                           cellLevel(map, px, py) >= ramp.mainLevel;
            }
        }
        for (int cell : ramp.cells) {
            const int x = cellX(map, cell) - left, y = cellY(map, cell) - bottom;
            if (x >= 0 && x < side && y >= 0 && y < side) seeds.push_back(x + y * side);
        }
    }

    // False without a fill when the buildings leave one of the leaks found so far
    // open: the fill would walk that leak again.
    bool mayClose(const std::vector<const Candidate*>& buildings) const {
        if (leakCount == 0) return true;
        std::uint64_t blocked = 0;
        for (const Candidate* building : buildings) {
            for (int cell : building->cells) {
                const int at = slot(cell);
                if (at >= 0) blocked |= leaks[static_cast<std::size_t>(at)];
            }
        }
        // Shifting a 64-bit value by 64 is undefined, hence the separate case for a full mask.
        // With 3 leaks, all is 7; buildings on cells of the first and third only give 5, and the
        // combination is turned down.
        const std::uint64_t all =
            leakCount == kLeakLimit ? ~std::uint64_t{0} : (std::uint64_t{1} << leakCount) - 1;
        return blocked == all;
    }

    // In stack order: which deep slot the fill takes first, and so the leak it keeps,
    // follows the order of the seeds and steps.
    bool closes(const std::vector<const Candidate*>& buildings) {
        std::fill(built.begin(), built.end(), 0);
        for (const Candidate* building : buildings) {
            for (int cell : building->cells) {
                const int at = slot(cell);
                if (at >= 0) built[static_cast<std::size_t>(at)] = 1;
            }
        }
        const auto free = [&](int at) {
            return open[static_cast<std::size_t>(at)] && !built[static_cast<std::size_t>(at)];
        };
        beginFlood(flood, open.size());
        for (int seed : seeds) {
            if (free(seed)) seedFlood(flood, seed);
        }
        // The last callback ends the fill at the first deep slot it takes, which is returned; a
        // negative result means the fill ran out without meeting one.
        const int deepSlot = spreadFlood<FloodOrder::StackOrder>(
            flood, CellGrid{side, side}, kEightStepsByRow, free,
            [&](int first, int second) { return cornerOpen(first, second); },
            [&](int at) { return deep[static_cast<std::size_t>(at)] != 0; });
        if (deepSlot < 0) return true;
        rememberLeak(deepSlot);
        return false;
    }

  private:
    static constexpr int kLeakLimit = 64;  // bits of a leak mask

    // The corner rule (corner_rule.h) for a diagonal step between the two side slots.
    bool cornerOpen(int first, int second) const {
        const std::size_t a = static_cast<std::size_t>(first), b = static_cast<std::size_t>(second);
        // Passes the state of each side cell both with the buildings and on bare terrain, so the
        // rule can tell a cell shut by a building from one shut by the ground.
        return diagonalStepOpen(open[a] && !built[a], open[b] && !built[b], open[a], open[b]);
    }

    // The window slot of a playable cell, -1 outside the window.
    int slot(int cell) const {
        const int x = cellX(analysed, cell) - left, y = cellY(analysed, cell) - bottom;
        return x >= 0 && x < side && y >= 0 && y < side ? x + y * side : -1;
    }

    // Marks the fill's way from its seed to the deep cell as one more leak. A diagonal
    // step beside one closed side cell is closed by a building on the other side
    // (corner_rule.h): that side cell belongs to the way too.
    void rememberLeak(int deepSlot) {
        if (leakCount == kLeakLimit) return;
        const std::uint64_t bit = std::uint64_t{1} << leakCount;
        // Walks the parents back to the seed, which is its own parent. It reads the flood as
        // closes left it, so it has to run before the next fill.
        for (int at = deepSlot;; at = flood.parentOf(at)) {
            leaks[static_cast<std::size_t>(at)] |= bit;
            const int from = flood.parentOf(at);
            if (from == at) break;
            // The other two corners of a diagonal step: from (5, 5) to (6, 6) they are (6, 5) and
            // (5, 6). For a straight step they are its two ends, both open, so nothing more is
            // marked.
            const std::size_t first = static_cast<std::size_t>(at % side + (from / side) * side);
            const std::size_t second = static_cast<std::size_t>(from % side + (at / side) * side);
            if (open[first] != open[second]) leaks[open[first] ? first : second] |= bit;
        }
        ++leakCount;
    }

    const MapAnalysis& analysed;
    int left = 0, bottom = 0, side = 0;
    std::vector<char> open, deep;
    std::vector<char> built;  // slots under the buildings of the current trial
    std::vector<int> seeds;
    CellFlood flood;  // the last fill
    // Ways from the ramp to the main that failed combinations left open, one bit per
    // way: a combination closes only if it takes a cell of each.
    std::vector<std::uint64_t> leaks;
    int leakCount = 0;
};

// Supply pairs have no order, as b starts after a: three footprints give (0, 1), (0, 2) and (1,
// 2). With fewer than two supply footprints or no production footprint the list is empty.
std::vector<Trial> trialsInOrder(const std::vector<Candidate>& supply,
                                 const std::vector<Candidate>& production) {
    std::vector<Trial> trials;
    for (int a = 0; a < static_cast<int>(supply.size()); ++a) {
        for (int b = a + 1; b < static_cast<int>(supply.size()); ++b) {
            if (overlap(supply[static_cast<std::size_t>(a)], supply[static_cast<std::size_t>(b)]))
                continue;
            for (int p = 0; p < static_cast<int>(production.size()); ++p) {
                const Candidate& big = production[static_cast<std::size_t>(p)];
                if (overlap(big, supply[static_cast<std::size_t>(a)]) ||
                    overlap(big, supply[static_cast<std::size_t>(b)])) {
                    continue;
                }
                trials.push_back({a, b, p,
                                  supply[static_cast<std::size_t>(a)].distance +
                                      supply[static_cast<std::size_t>(b)].distance + big.distance});
            }
        }
    }
    // Stable, so trials of equal score stay in the order of the loops above and the choice between
    // equally compact walls is repeatable.
    std::stable_sort(trials.begin(), trials.end(),
                     [](const Trial& x, const Trial& y) { return x.score < y.score; });
    return trials;
}

}  // namespace

WallBuilding wallBuildingAt(const MapFrame& frame, int size, int px, int py) {
    if (size == 3) return {3, fromPlayableCell(frame, px, py)};
    return {2, fromMapPosition(frame, static_cast<float>(frame.left + px),
                               static_cast<float>(frame.bottom + py))};
}

// Goes row by row from the lower-left cell. The list has 9 or 4 entries even at the edge, because
// a cell outside the playable area becomes -1 and is not left out. For size 2 the added half cell
// moves the vertex into the cell above and right of it: with px 12 the columns are 11 and 12.
std::vector<int> footprintCells(const MapAnalysis& map, const WallBuilding& building) {
    std::vector<int> cells;
    const int low = -1;
    const int high = building.size == 3 ? 1 : 0;
    // Size 3: centre cell; size 2: the vertex is the lower-left corner of cell (0, 0).
    const MapPoint anchor =
        building.size == 3
            ? building.centre
            : fromMapPosition(map.frame, building.centre.x + 0.5f, building.centre.y + 0.5f);
    for (int dy = low; dy <= high; ++dy) {
        for (int dx = low; dx <= high; ++dx) {
            const int px = anchor.playableCellX + dx, py = anchor.playableCellY + dy;
            cells.push_back(map.insidePlayable(px, py) ? static_cast<int>(map.cellIndex(px, py))
                                                       : -1);
        }
    }
    return cells;
}

bool reachesRampBottom(const MapAnalysis& map, const StartLocation& start, const MainRamp& ramp,
                       const std::vector<WallBuilding>& buildings) {
    CellFlood flood;
    return reachesRampBottom(map, start, ramp, buildings, flood);
}

bool reachesRampBottom(const MapAnalysis& map, const StartLocation& start, const MainRamp& ramp,
                       const std::vector<WallBuilding>& buildings, CellFlood& flood) {
    if (!map.isOpenCell(start.playableCellX, start.playableCellY, Ground)) return false;
    // The index of the first cell one row past the last equals the number of playable cells.
    std::vector<char> built(map.cellIndex(0, map.playableHeight), 0);
    for (const WallBuilding& building : buildings) {
        for (int cell : footprintCells(map, building)) {
            if (cell >= 0) built[static_cast<std::size_t>(cell)] = 1;
        }
    }
    return reachesAnyOf(map, start, ramp.bottomCells, built, flood);
}

RampWallFinding findMainRampWall(const MapAnalysis& map, const StartLocation& start,
                                 const MainRamp& ramp) {
    CellFlood flood;
    return findMainRampWall(map, start, ramp, flood);
}

RampWallFinding findMainRampWall(const MapAnalysis& map, const StartLocation& start,
                                 const MainRamp& ramp, CellFlood& flood) {
    RampWallFinding finding;
    if (!ramp.found) {
        finding.reason =
            start.mainRamp == 0 ? "no main ramp" : "main ramp has no open top and bottom";
        return finding;
    }
    const std::vector<Candidate> supply = candidates(map, ramp, 2);
    const std::vector<Candidate> production = candidates(map, ramp, 3);
    const std::vector<Trial> trials = trialsInOrder(supply, production);
    // Set before the loop because it is the answer when the trials run out without a wall.
    finding.reason =
        trials.empty() ? "no room for the buildings at the ramp's top" : "no combination closes it";
    WindowFill fill(map, ramp);
    int fills = 0;
    for (const Trial& trial : trials) {
        const std::vector<const Candidate*> buildings = {
            &supply[static_cast<std::size_t>(trial.supplyA)],
            &supply[static_cast<std::size_t>(trial.supplyB)],
            &production[static_cast<std::size_t>(trial.production)]};
        if (!fill.mayClose(buildings)) continue;
        // Stands after mayClose, so combinations turned down there do not count. After 1500 fills,
        // the next combination that needs one ends the search, and the reason speaks only of those
        // tried.
        if (fills == kWallFillLimit) {
            finding.reason = "no combination tried closes it";
            return finding;
        }
        ++fills;
        if (!fill.closes(buildings)) continue;
        Wall wall;
        for (const Candidate* building : buildings) wall.buildings.push_back(building->building);
        // The window fill sees only the ramp's surroundings, so closed is settled over the whole
        // map. The wall is kept either way: if another route still reaches the bottom, closed is
        // false and no further combination is tried.
        wall.closed = !reachesRampBottom(map, start, ramp, wall.buildings, flood);
        finding.wall = std::move(wall);
        finding.reason.clear();
        return finding;
    }
    return finding;
}

// Handles each start location by itself, the ramp first because the wall search needs its cells.
// The reason is stored in both cases and is empty when there is a wall.
void findWalls(MapAnalysis& map) {
    CellFlood flood;  // the fills' scratch, for every start location
    for (const std::unique_ptr<StartLocation>& start : map.startLocations) {
        const MainRamp ramp = findMainRamp(map, *start, flood);
        RampWallFinding rampWall = findMainRampWall(map, *start, ramp, flood);
        start->mainRampWall = std::move(rampWall.wall);
        start->mainRampWallReason = std::move(rampWall.reason);
        // Without a ramp the missing choke has been reported already.
        if (ramp.found && !start->mainRampWall) {
            logWarning("No wall closes the main ramp of start location %s.\n",
                       start->label.c_str());
        }
        NaturalWalls natural = findNaturalWalls(map, *start, flood);
        start->naturalWall = std::move(natural.gapWall);
        start->naturalWallSearch = natural.gapSearch;
        start->naturalThreeWall = std::move(natural.threeWall);
        start->naturalThreeWallSearch = natural.threeSearch;
    }
}

}  // namespace mapvane_internal
