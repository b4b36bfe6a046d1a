#include "analysis/ramps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "analysis/passage_crossing.h"
#include "config/configuration.h"
#include "model/cell_flood.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

constexpr int kRampLayer = GroundNoDestructibles;

struct CornerLevels {
    int low = 0;
    int high = 0;
};

// Corners are indexed with the vertex row length, not the cell row length. The cell must lie in
// the playable area, which callers ensure by passing only cells found open. Corners 8, 8, 10 and
// 10 give low 8 and high 10.
CornerLevels cornerLevels(const MapAnalysis& map, int px, int py) {
    const int row = map.playableVertexCountX;
    const auto at = [&](int vx, int vy) {
        return static_cast<int>(map.cliffLevels[static_cast<std::size_t>(vx + vy * row)]);
    };
    const int levels[4] = {at(px, py), at(px + 1, py), at(px, py + 1), at(px + 1, py + 1)};
    return {*std::min_element(levels, levels + 4), *std::max_element(levels, levels + 4)};
}

struct RampCells {
    const MapAnalysis& map;
    bool open(int px, int py) const {
        return map.insidePlayable(px, py) && map.isOpenCell(px, py, kRampLayer);
    }
    bool step(int px, int py) const {
        if (!open(px, py)) return false;
        const CornerLevels levels = cornerLevels(map, px, py);
        return levels.low != levels.high;
    }
    bool slope(int px, int py) const {
        return open(px, py) && (step(px, py) || !map.isOpenCell(px, py, Buildable));
    }
};

constexpr int kFour[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

// The eight-connected run of step cells from one cell, every cell given the id, in
// the order the breadth-first flood takes them.
std::vector<int> stepRun(const RampCells& grid, int first, std::vector<int>& owner, int id,
                         CellFlood& flood) {
    const CellGrid cells = playableGrid(grid.map);
    std::vector<int> run;
    beginFlood(flood, owner.size());
    seedFlood(flood, first);
    spreadFlood<FloodOrder::BreadthFirst>(
        flood, cells, kEightStepsAround,
        [&](int cell) {
            return grid.step(cells.x(cell), cells.y(cell)) &&
                   owner[static_cast<std::size_t>(cell)] == 0;
        },
        AnyDiagonal{},
        [&](int cell) {
            owner[static_cast<std::size_t>(cell)] = id;
            run.push_back(cell);
            return false;
        });
    return run;
}

int rootRun(std::vector<int>& parent, int id) {
    while (parent[static_cast<std::size_t>(id)] != id) {
        parent[static_cast<std::size_t>(id)] = parent[parent[static_cast<std::size_t>(id)]];
        id = parent[static_cast<std::size_t>(id)];
    }
    return id;
}

// Every run grows at once, ring by ring, over the slope cells within reach. Runs
// whose slopes touch are one slope: they become one run (the one of the earliest
// first step cell), so which run is listed first decides nothing. Leaves every
// owned cell with its run's final id and `runs` holding each final run's cells
// (the others empty).
void growRuns(const RampCells& grid, int reach, std::vector<int>& owner,
              std::vector<std::vector<int>>& runs) {
    const MapAnalysis& map = grid.map;
    std::vector<int> parent(runs.size() + 1);
    std::iota(parent.begin(), parent.end(), 0);
    auto join = [&](int a, int b) {
        a = rootRun(parent, a);
        b = rootRun(parent, b);
        if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    };
    std::vector<int> ring;
    for (const std::vector<int>& run : runs) ring.insert(ring.end(), run.begin(), run.end());
    for (int depth = 0; depth < reach && !ring.empty(); ++depth) {
        std::vector<int> next;
        for (int cell : ring) {
            const int id = owner[static_cast<std::size_t>(cell)];
            const int px = cell % map.playableWidth, py = cell / map.playableWidth;
            for (const auto& d : kFour) {
                const int nx = px + d[0], ny = py + d[1];
                if (!grid.slope(nx, ny)) continue;
                const std::size_t reached = map.cellIndex(nx, ny);
                if (owner[reached] == 0) {
                    owner[reached] = id;
                    next.push_back(static_cast<int>(reached));
                } else if (owner[reached] > 0) {
                    join(id, owner[reached]);
                }
            }
        }
        ring.swap(next);
    }
    std::vector<std::vector<int>> merged(runs.size());
    for (std::size_t cell = 0; cell < owner.size(); ++cell) {
        if (owner[cell] <= 0) continue;
        owner[cell] = rootRun(parent, owner[cell]);
        merged[static_cast<std::size_t>(owner[cell] - 1)].push_back(static_cast<int>(cell));
    }
    runs.swap(merged);
}

// Averages cell centres, hence the 0.5, then shifts from playable to map coordinates. In a map 10
// cells wide, cell 23 counts as (3.5, 2.5). The list must not be empty.
PlanePoint edgeCentre(const MapAnalysis& map, const std::vector<int>& cells) {
    double sumX = 0, sumY = 0;
    for (int cell : cells) {
        sumX += cell % map.playableWidth + 0.5;
        sumY += cell / map.playableWidth + 0.5;
    }
    return {static_cast<float>(sumX / cells.size()) + map.playableLowVertex.x,
            static_cast<float>(sumY / cells.size()) + map.playableLowVertex.y};
}

// Per region number (index 0 unused), its cells off the ramps: the flat ground the
// floods gave it, before or after the ramps' cells take regions.
std::vector<int> regionCellsOffRamps(const MapStructure& structure) {
    std::vector<int> cells(structure.regions.size() + 1, 0);
    for (std::size_t cell = 0; cell < structure.regionOfCell.size(); ++cell) {
        if (!structure.rampOfCell[cell])
            ++cells[static_cast<std::size_t>(structure.regionOfCell[cell])];
    }
    return cells;
}

// The region most of the edge's cells lie in; of equals the larger region (its
// cells as counted in `cells`). An edge split evenly between two regions as large
// as each other (twins either side of a symmetric ramp) lies in neither: 0, and
// each of them meets the ramp at a choke of its own.
int edgeRegion(const MapAnalysis& map, const std::vector<int>& edge,
               const std::vector<int>& regionCells) {
    std::map<int, int> votes;
    for (int cell : edge) {
        const int region = map.structure.regionOfCell[static_cast<std::size_t>(cell)];
        if (region) ++votes[region];
    }
    int best = 0, most = 0;
    bool tied = false;
    for (const auto& [region, count] : votes) {
        const int cells = regionCells[static_cast<std::size_t>(region)];
        const int bestCells = best ? regionCells[static_cast<std::size_t>(best)] : 0;
        if (count > most || (count == most && cells > bestCells)) {
            best = region;
            most = count;
            tied = false;
        } else if (count == most && cells == bestCells) {
            tied = true;
        }
    }
    return tied ? 0 : best;
}

// Flat open cells next to the ramp at its upper and lower level; false when either
// edge is missing, which makes the run no ramp.
bool measureEdges(const RampCells& grid, Ramp& ramp, const std::vector<int>& owner, int id) {
    const MapAnalysis& map = grid.map;
    std::vector<char> counted(owner.size(), 0);
    for (int cell : ramp.cells) {
        const int px = cell % map.playableWidth, py = cell / map.playableWidth;
        for (const auto& d : kFour) {
            const int nx = px + d[0], ny = py + d[1];
            if (!grid.open(nx, ny) || grid.step(nx, ny)) continue;
            const std::size_t next = map.cellIndex(nx, ny);
            if (owner[next] == id || counted[next]) continue;
            const int level = cornerLevels(map, nx, ny).low;
            std::vector<int>* edge = level == ramp.topLevel      ? &ramp.topEdge
                                     : level == ramp.bottomLevel ? &ramp.bottomEdge
                                                                 : nullptr;
            if (!edge) continue;
            counted[next] = 1;
            edge->push_back(static_cast<int>(next));
        }
    }
    if (ramp.topEdge.empty() || ramp.bottomEdge.empty()) return false;
    std::sort(ramp.topEdge.begin(), ramp.topEdge.end());
    std::sort(ramp.bottomEdge.begin(), ramp.bottomEdge.end());
    ramp.top = edgeCentre(map, ramp.topEdge);
    ramp.bottom = edgeCentre(map, ramp.bottomEdge);
    return true;
}

void measureLevels(const MapAnalysis& map, Ramp& ramp) {
    // The start values are reversed extremes that the first step cell replaces. A run holds at
    // least the step cell it grew from, so both levels get set; the flat cells added by growth are
    // passed over.
    ramp.topLevel = 0;
    ramp.bottomLevel = 255;
    for (int cell : ramp.cells) {
        const CornerLevels levels =
            cornerLevels(map, cell % map.playableWidth, cell / map.playableWidth);
        if (levels.low == levels.high) continue;
        ramp.topLevel = std::max(ramp.topLevel, levels.high);
        ramp.bottomLevel = std::min(ramp.bottomLevel, levels.low);
    }
}

}  // namespace

RampCrossing rampCrossing(const MapAnalysis& map, const std::vector<std::uint8_t>& ground,
                          const Ramp& ramp) {
    double sumX = 0, sumY = 0;
    for (int cell : ramp.cells) {
        sumX += cell % map.playableWidth + 0.5;
        sumY += cell / map.playableWidth + 0.5;
    }
    const double meanX = sumX / ramp.cells.size(), meanY = sumY / ramp.cells.size();
    const PlanePoint mean{static_cast<float>(meanX) + map.playableLowVertex.x,
                          static_cast<float>(meanY) + map.playableLowVertex.y};
    // The mean itself where it lies on the ramp, or on the edge of one of its cells:
    // a nearest cell could be either of two equally near ones, and which comes
    // first is no property of the ramp.
    for (const double cornerX : {std::floor(meanX), std::ceil(meanX) - 1.0}) {
        for (const double cornerY : {std::floor(meanY), std::ceil(meanY) - 1.0}) {
            const int mx = static_cast<int>(cornerX), my = static_cast<int>(cornerY);
            if (map.insidePlayable(mx, my) &&
                std::binary_search(ramp.cells.begin(), ramp.cells.end(),
                                   static_cast<int>(map.cellIndex(mx, my))))
                return {mean, shortestCrossing(map, ground, mean)};
        }
    }
    // Else the nearest cells; of equally near ones the narrowest crossing, and of
    // equally narrow ones their mean, where it is open: they lie mirrored about it.
    double best = 1.0e30;
    for (int cell : ramp.cells) {
        const double x = cell % map.playableWidth + 0.5, y = cell / map.playableWidth + 0.5;
        best = std::min(best, (x - meanX) * (x - meanX) + (y - meanY) * (y - meanY));
    }
    std::vector<RampCrossing> nearest;
    for (int cell : ramp.cells) {
        const double x = cell % map.playableWidth + 0.5, y = cell / map.playableWidth + 0.5;
        if ((x - meanX) * (x - meanX) + (y - meanY) * (y - meanY) > best + 1.0e-9) continue;
        const PlanePoint through{static_cast<float>(x) + map.playableLowVertex.x,
                                 static_cast<float>(y) + map.playableLowVertex.y};
        nearest.push_back({through, shortestCrossing(map, ground, through)});
    }
    float narrowest = nearest.front().crossing.width;
    for (const RampCrossing& candidate : nearest)
        narrowest = std::min(narrowest, candidate.crossing.width);
    const RampCrossing* first = nullptr;
    int tied = 0;
    PlanePoint tiedMean{0.0f, 0.0f};
    for (const RampCrossing& candidate : nearest) {
        if (candidate.crossing.width > narrowest + kCrossingTie) continue;
        if (!first) first = &candidate;
        ++tied;
        tiedMean.x += candidate.middle.x;
        tiedMean.y += candidate.middle.y;
    }
    if (tied == 1) return *first;
    tiedMean = {tiedMean.x / static_cast<float>(tied), tiedMean.y / static_cast<float>(tied)};
    if (touchesOpenCell(map, ground, tiedMean))
        return {tiedMean, shortestCrossing(map, ground, tiedMean)};
    return *first;
}

void findRamps(MapAnalysis& map, const std::vector<std::uint8_t>& ground) {
    MapStructure& structure = map.structure;
    structure.ramps.clear();
    const std::size_t cellCount = static_cast<std::size_t>(map.playableWidth) * map.playableHeight;
    structure.rampOfCell.assign(cellCount, 0);
    if (map.cliffLevels.empty()) return;
    const RampCells grid{map};
    const int reach = static_cast<int>(getFloatConstant(*map.settings, "rampReach"));
    // Owners: run ids from 1 in the order of their first step cell.
    std::vector<int> owner(cellCount, 0);
    std::vector<std::vector<int>> runs;
    CellFlood flood;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            const std::size_t cell = map.cellIndex(px, py);
            if (owner[cell] != 0 || !grid.step(px, py)) continue;
            const int id = static_cast<int>(runs.size()) + 1;
            runs.push_back(stepRun(grid, static_cast<int>(cell), owner, id, flood));
        }
    }
    growRuns(grid, reach, owner, runs);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        if (runs[i].empty()) continue;  // joined to an earlier one
        Ramp ramp;
        ramp.cells = std::move(runs[i]);
        measureLevels(map, ramp);
        if (!measureEdges(grid, ramp, owner, id)) continue;
        ramp.number = static_cast<int>(structure.ramps.size()) + 1;
        ramp.width = rampCrossing(map, ground, ramp).crossing.width;
        for (int member : ramp.cells)
            structure.rampOfCell[static_cast<std::size_t>(member)] = ramp.number;
        structure.ramps.push_back(std::move(ramp));
    }
}

void assignRampRegions(MapAnalysis& map) {
    MapStructure& structure = map.structure;
    // Per cell: 2 reached from a ramp's upper edge, 1 from its lower, 0 not yet.
    std::vector<std::uint8_t> side(structure.regionOfCell.size(), 0);
    std::vector<int> ring;
    for (const Ramp& ramp : structure.ramps) {
        for (int upper = 1; upper >= 0; --upper) {
            for (int cell : upper ? ramp.topEdge : ramp.bottomEdge) {
                if (!structure.regionOfCell[static_cast<std::size_t>(cell)]) continue;
                side[static_cast<std::size_t>(cell)] =
                    std::max<std::uint8_t>(side[static_cast<std::size_t>(cell)], upper ? 2 : 1);
                ring.push_back(cell);
            }
        }
    }
    // Breadth first from every edge at once: each ramp cell takes the region of a
    // labelled neighbour of the ring before; of several, one reached from an upper
    // edge, then the larger region, then the one whose flat cells' mean lies nearer,
    // then the lower number. The choice reads the ring as a set and the regions by
    // their shape, so the order of the ramps, cells and regions decides nothing.
    const std::size_t count = structure.regions.size() + 1;
    const std::vector<int> flatCells = regionCellsOffRamps(structure);
    // Positions from the playable area's middle: mirrored sums and means are then
    // exact negatives of one another, and distances exactly equal.
    std::vector<double> sumX(count, 0.0), sumY(count, 0.0);
    auto centredX = [&](int cell) {
        return cell % map.playableWidth - (map.playableWidth - 1) * 0.5;
    };
    auto centredY = [&](int cell) {
        return cell / map.playableWidth - (map.playableHeight - 1) * 0.5;
    };
    for (std::size_t cell = 0; cell < structure.regionOfCell.size(); ++cell) {
        const auto region = static_cast<std::size_t>(structure.regionOfCell[cell]);
        sumX[region] += centredX(static_cast<int>(cell));
        sumY[region] += centredY(static_cast<int>(cell));
    }
    auto farness = [&](int region, int cell) {
        const auto r = static_cast<std::size_t>(region);
        const double dx = sumX[r] / flatCells[r] - centredX(cell);
        const double dy = sumY[r] / flatCells[r] - centredY(cell);
        return dx * dx + dy * dy;
    };
    auto better = [&](int cell, int region, std::uint8_t from, int best, std::uint8_t bestFrom) {
        if (!best) return true;
        if (from != bestFrom) return from > bestFrom;
        const int cells = flatCells[static_cast<std::size_t>(region)];
        const int bestCells = flatCells[static_cast<std::size_t>(best)];
        if (cells != bestCells) return cells > bestCells;
        const double far = farness(region, cell), bestFar = farness(best, cell);
        return far != bestFar ? far < bestFar : region < best;
    };
    while (!ring.empty()) {
        std::vector<int> next;
        for (int cell : ring) {
            const int px = cell % map.playableWidth, py = cell / map.playableWidth;
            for (const auto& d : kFour) {
                const int nx = px + d[0], ny = py + d[1];
                if (!map.insidePlayable(nx, ny)) continue;
                const std::size_t neighbour = map.cellIndex(nx, ny);
                if (structure.rampOfCell[neighbour] == 0 || side[neighbour] != 0) continue;
                next.push_back(static_cast<int>(neighbour));
            }
        }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        std::vector<std::pair<int, std::uint8_t>> chosen(next.size(), {0, 0});
        for (std::size_t i = 0; i < next.size(); ++i) {
            const int px = next[i] % map.playableWidth, py = next[i] / map.playableWidth;
            for (const auto& d : kFour) {
                const int nx = px + d[0], ny = py + d[1];
                if (!map.insidePlayable(nx, ny)) continue;
                const std::size_t from = map.cellIndex(nx, ny);
                const int region = structure.regionOfCell[from];
                if (!side[from] || !region) continue;
                if (better(next[i], region, side[from], chosen[i].first, chosen[i].second))
                    chosen[i] = {region, side[from]};
            }
        }
        for (std::size_t i = 0; i < next.size(); ++i) {
            structure.regionOfCell[static_cast<std::size_t>(next[i])] = chosen[i].first;
            side[static_cast<std::size_t>(next[i])] = chosen[i].second;
        }
        ring.swap(next);
    }
    for (Ramp& ramp : structure.ramps) {
        ramp.regionAbove = edgeRegion(map, ramp.topEdge, flatCells);
        ramp.regionBelow = edgeRegion(map, ramp.bottomEdge, flatCells);
    }
}

namespace {

// The lower edge's eight-connected groups that lie in a region of their own (the
// region most of a group's cells lie in, groups of one region taken together),
// other than the ramp's region above: one per slope the ramp's foot leads to.
std::vector<std::vector<int>> footGroups(const MapAnalysis& map, const Ramp& ramp,
                                         const std::vector<int>& regionCells, CellFlood& flood) {
    std::vector<char> onEdge(map.structure.regionOfCell.size(), 0);
    for (int cell : ramp.bottomEdge) onEdge[static_cast<std::size_t>(cell)] = 1;
    std::map<int, std::vector<int>> byRegion;
    // One flood per group, each skipping the cells of the groups before it.
    beginFlood(flood, onEdge.size());
    for (int start : ramp.bottomEdge) {
        if (flood.reached(start)) continue;
        std::vector<int> group;
        continueFlood(flood, start);
        spreadFlood<FloodOrder::BreadthFirst>(
            flood, playableGrid(map), kEightStepsAround,
            [&](int cell) { return onEdge[static_cast<std::size_t>(cell)] != 0; }, AnyDiagonal{},
            [&](int cell) {
                group.push_back(cell);
                return false;
            });
        const int region = edgeRegion(map, group, regionCells);
        if (region == 0 || region == ramp.regionAbove) continue;
        std::vector<int>& cells = byRegion[region];
        cells.insert(cells.end(), group.begin(), group.end());
    }
    std::vector<std::vector<int>> groups;
    for (auto& entry : byRegion) groups.push_back(std::move(entry.second));
    return groups;
}

// Every ramp cell to the foot group it lies nearest (breadth first from all of
// them at once, over the ramp's cells); a cell two groups reach in the same ring
// goes to neither, which no order of the groups can decide. Per cell of the ramp,
// in its order: the group's index, or -1.
std::vector<int> nearestFoot(const MapAnalysis& map, const Ramp& ramp,
                             const std::vector<std::vector<int>>& groups) {
    std::vector<int> owner(ramp.cells.size(), -1), reachedIn(ramp.cells.size(), -1);
    std::vector<std::size_t> ring;
    auto reach = [&](int cell, int group, int depth, std::vector<std::size_t>& next) {
        const auto found = std::lower_bound(ramp.cells.begin(), ramp.cells.end(), cell);
        if (found == ramp.cells.end() || *found != cell) return;  // the cells ascend
        const auto i = static_cast<std::size_t>(found - ramp.cells.begin());
        if (reachedIn[i] < 0) {
            reachedIn[i] = depth;
            owner[i] = group;
            next.push_back(i);
        } else if (reachedIn[i] == depth && owner[i] != group) {
            owner[i] = -2;  // contested this ring
        }
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (int cell : groups[g]) {
            const int px = cell % map.playableWidth, py = cell / map.playableWidth;
            for (const auto& d : kFour) {
                if (!map.insidePlayable(px + d[0], py + d[1])) continue;
                reach(static_cast<int>(map.cellIndex(px + d[0], py + d[1])), static_cast<int>(g), 0,
                      ring);
            }
        }
    }
    for (int depth = 1; !ring.empty(); ++depth) {
        std::vector<std::size_t> next;
        for (std::size_t i : ring) {
            if (owner[i] < 0) continue;  // contested cells lead nowhere
            const int px = ramp.cells[i] % map.playableWidth,
                      py = ramp.cells[i] / map.playableWidth;
            for (const auto& d : kFour) {
                if (!map.insidePlayable(px + d[0], py + d[1])) continue;
                reach(static_cast<int>(map.cellIndex(px + d[0], py + d[1])), owner[i], depth, next);
            }
        }
        ring.swap(next);
    }
    for (int& o : owner) o = std::max(o, -1);
    return owner;
}

// The ramp's slopes as ramps of their own; empty where one of them lacks an upper
// or a lower edge (then the ramp is left whole).
std::vector<Ramp> slopesOf(const MapAnalysis& map, const std::vector<std::uint8_t>& ground,
                           const Ramp& ramp, const std::vector<int>& regionCells,
                           CellFlood& flood) {
    const std::vector<std::vector<int>> groups = footGroups(map, ramp, regionCells, flood);
    if (groups.size() < 2) return {};
    const std::vector<int> owner = nearestFoot(map, ramp, groups);
    const RampCells grid{map};
    std::vector<int> ownerOfCell(map.structure.regionOfCell.size(), 0);
    std::vector<Ramp> slopes(groups.size());
    for (std::size_t i = 0; i < ramp.cells.size(); ++i) {
        if (owner[i] < 0) continue;
        slopes[static_cast<std::size_t>(owner[i])].cells.push_back(ramp.cells[i]);
        ownerOfCell[static_cast<std::size_t>(ramp.cells[i])] = owner[i] + 1;
    }
    for (std::size_t g = 0; g < slopes.size(); ++g) {
        Ramp& slope = slopes[g];
        if (slope.cells.empty()) return {};
        measureLevels(map, slope);
        if (slope.topLevel <= slope.bottomLevel) {
            slope.topLevel = ramp.topLevel;
            slope.bottomLevel = ramp.bottomLevel;
        }
        if (!measureEdges(grid, slope, ownerOfCell, static_cast<int>(g) + 1)) return {};
        slope.regionAbove = edgeRegion(map, slope.topEdge, regionCells);
        slope.regionBelow = edgeRegion(map, slope.bottomEdge, regionCells);
        slope.width = rampCrossing(map, ground, slope).crossing.width;
    }
    return slopes;
}

}  // namespace

void splitForkedRamps(MapAnalysis& map, const std::vector<std::uint8_t>& ground) {
    MapStructure& structure = map.structure;
    const std::vector<int> regionCells = regionCellsOffRamps(structure);
    std::vector<std::vector<Ramp>> slopes;
    bool split = false;
    CellFlood flood;
    for (const Ramp& ramp : structure.ramps) {
        slopes.push_back(slopesOf(map, ground, ramp, regionCells, flood));
        split |= !slopes.back().empty();
    }
    if (!split) return;
    std::vector<Ramp> ramps;
    for (std::size_t i = 0; i < slopes.size(); ++i) {
        if (slopes[i].empty()) {
            ramps.push_back(std::move(structure.ramps[i]));
            continue;
        }
        for (Ramp& slope : slopes[i]) ramps.push_back(std::move(slope));
    }
    // Numbered again in the order of their first cell, as the cells' order gives.
    std::sort(ramps.begin(), ramps.end(),
              [](const Ramp& a, const Ramp& b) { return a.cells.front() < b.cells.front(); });
    std::fill(structure.rampOfCell.begin(), structure.rampOfCell.end(), 0);
    for (std::size_t i = 0; i < ramps.size(); ++i) {
        ramps[i].number = static_cast<int>(i) + 1;
        for (int cell : ramps[i].cells)
            structure.rampOfCell[static_cast<std::size_t>(cell)] = ramps[i].number;
    }
    structure.ramps = std::move(ramps);
}

}  // namespace mapvane_internal
