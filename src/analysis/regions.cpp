#include "analysis/regions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <numeric>
#include <utility>

#include "analysis/clearance.h"
#include "analysis/ramps.h"
#include "config/configuration.h"
#include "model/cell_flood.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

struct MergeRule {
    float smallCells;
    float narrowClearance;
    float clearRatio;
};

// Temporary regions while the floods grow, merged through a union-find. Each keeps
// the sum of its seed cells' positions: where a cell meets two regions of one size,
// the one seeded nearer takes it, a rule that turns and mirrors with the ground
// (the regions' ids follow the cells' numbering and would not).
struct Growth {
    std::vector<int> parent;
    std::vector<int> size;
    std::vector<float> peak;
    // x, y, cells; positions from the playable area's centre, so that sums and
    // means of mirrored seeds are exact negatives of one another
    std::vector<std::array<double, 3>> seedSum;

    int root(int id) {
        while (parent[id] != id) {
            parent[id] = parent[parent[id]];
            id = parent[id];
        }
        return id;
    }
    int seed(float clearance) {
        const int id = static_cast<int>(parent.size());
        parent.push_back(id);
        size.push_back(0);
        peak.push_back(clearance);
        seedSum.push_back({0.0, 0.0, 0.0});
        return id;
    }
    // The larger absorbs the smaller (the older of equals); returns the survivor.
    int merge(int a, int b) {
        if (size[b] > size[a] || (size[b] == size[a] && b < a)) std::swap(a, b);
        parent[b] = a;
        size[a] += size[b];
        for (std::size_t i = 0; i < 3; ++i) seedSum[a][i] += seedSum[b][i];
        peak[a] = std::max(peak[a], peak[b]);
        return a;
    }
    // The region's mean seed cell, from the playable area's centre.
    std::pair<double, double> seedMean(int id) const {
        const auto& sum = seedSum[static_cast<std::size_t>(id)];
        return {sum[0] / sum[2], sum[1] / sum[2]};
    }
    // Squared distance between the two regions' mean seed cells.
    double seedsApart(int a, int b) const {
        const auto [ax, ay] = seedMean(a);
        const auto [bx, by] = seedMean(b);
        return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
    }
    // Of equal sizes, the one of the lower peak counts as the smaller: the rule
    // reads sizes and peaks only, never which id is which.
    bool shouldMerge(int a, int b, float clearance, const MergeRule& rule) const {
        const int smallerSize = std::min(size[a], size[b]);
        const float smallerPeak =
            size[a] == size[b] ? std::min(peak[a], peak[b]) : peak[size[a] < size[b] ? a : b];
        return static_cast<float>(smallerSize) < rule.smallCells ||
               smallerPeak < rule.narrowClearance ||
               clearance >= rule.clearRatio * std::min(peak[a], peak[b]);
    }
};

// A cell's coordinate from the middle of a side of `cells` cells: exact halves.
double centred(int coordinate, int cells) { return coordinate - (cells - 1) * 0.5; }

struct RawFrontier {
    int cell, a, b;
};

// Open flat cells: ramp cells are left to the ramps (ramps.h).
std::vector<int> cellsByFallingClearance(const MapAnalysis& map,
                                         const std::vector<std::uint8_t>& open,
                                         const std::vector<float>& clearance) {
    // One integer key per cell: a non-negative float's bits order as the float does,
    // so falling clearance, then rising cell number, is the keys' rising order.
    std::vector<std::uint64_t> keys;
    const std::vector<int>& ramps = map.structure.rampOfCell;
    for (int cell = 0; cell < static_cast<int>(clearance.size()); ++cell) {
        if (!ramps.empty() && ramps[static_cast<std::size_t>(cell)]) continue;
        if (!open[static_cast<std::size_t>(cell)]) continue;
        std::uint32_t bits = 0;
        std::memcpy(&bits, &clearance[static_cast<std::size_t>(cell)], sizeof bits);
        keys.push_back(static_cast<std::uint64_t>(0xFFFFFFFFu - bits) << 32 |
                       static_cast<std::uint32_t>(cell));
    }
    std::sort(keys.begin(), keys.end());
    std::vector<int> cells;
    cells.reserve(keys.size());
    for (std::uint64_t key : keys) cells.push_back(static_cast<int>(key & 0xFFFFFFFFu));
    return cells;
}

// At most four distinct regions around a cell.
struct Around {
    std::array<int, 4> ids{};
    int count = 0;
    bool alike = false;  // the first two tie in size, peak and seed distance: only ids part them
};

void describeRegions(MapAnalysis& map, const std::vector<float>& clearance) {
    MapStructure& structure = map.structure;
    std::vector<double> sumX(structure.regions.size()), sumY(structure.regions.size());
    for (int cell = 0; cell < static_cast<int>(structure.regionOfCell.size()); ++cell) {
        const int number = structure.regionOfCell[cell];
        if (number == 0) continue;
        Region& region = structure.regions[number - 1];
        ++region.cells;
        region.peakClearance = std::max(region.peakClearance, clearance[cell]);
        sumX[number - 1] += cell % map.playableWidth + 0.5;
        sumY[number - 1] += cell / map.playableWidth + 0.5;
    }
    // The centre is a cell of the region, so it lies inside even a bent one.
    std::vector<double> bestDistance(structure.regions.size(), 1.0e30);
    for (int cell = 0; cell < static_cast<int>(structure.regionOfCell.size()); ++cell) {
        const int number = structure.regionOfCell[cell];
        if (number == 0) continue;
        Region& region = structure.regions[number - 1];
        const double x = cell % map.playableWidth + 0.5, y = cell / map.playableWidth + 0.5;
        const double dx = x - sumX[number - 1] / region.cells,
                     dy = y - sumY[number - 1] / region.cells;
        const double distance = dx * dx + dy * dy;
        if (!(distance < bestDistance[number - 1])) continue;
        bestDistance[number - 1] = distance;
        region.centre = {static_cast<float>(x) + map.playableLowVertex.x,
                         static_cast<float>(y) + map.playableLowVertex.y};
    }
}

// Cells of one clearance at a time, in rings: first those next to a region, then
// those next to the cells just taken, and so on; what is left starts regions, one
// per connected part. Every decision of a ring (which region a cell joins, which
// meeting regions merge) is made against the regions as they were before it, and
// its merges are applied together after it, so the order its cells are listed in
// changes nothing: turned or mirrored ground splits alike.
struct Flood {
    const MapAnalysis& map;
    MergeRule rule;
    std::vector<int> label;    // temporary region per cell, -1 none
    std::vector<int> takenIn;  // the ring a cell was taken in; 0 none
    Growth growth;
    std::vector<RawFrontier> raw;
    int ring = 0;
    std::vector<char> isLeft;   // scratch of seedParts, all 0 between calls
    std::vector<char> inLevel;  // scratch of floodLevel: 1 a cell of the level, 2 queued
    CellFlood parts{};          // scratch of seedParts

    static constexpr int kSteps[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

    bool labelledBefore(std::size_t cell) const {
        return label[cell] >= 0 && takenIn[cell] != ring;
    }

    // The distinct regions of the cell's four-neighbours taken before this ring,
    // largest first (of equals the one seeded nearer, then the older).
    Around regionsAround(int cell) {
        const int px = cell % map.playableWidth, py = cell / map.playableWidth;
        Around found;
        for (const auto& step : kSteps) {
            const int nx = px + step[0], ny = py + step[1];
            if (!map.insidePlayable(nx, ny) || !labelledBefore(map.cellIndex(nx, ny))) continue;
            const int root = growth.root(label[map.cellIndex(nx, ny)]);
            const auto end = found.ids.begin() + found.count;
            if (std::find(found.ids.begin(), end, root) == end)
                found.ids[static_cast<std::size_t>(found.count++)] = root;
        }
        // Where the seeds lie from the cell: how far, and how much more across
        // (east-west) than along (north-south). Both are kept by a half turn and
        // by either mirror, and the second parts twins mirrored about a diagonal.
        auto seedOffset = [&](int id) {
            const auto [mx, my] = growth.seedMean(id);
            const double dx = mx - centred(px, map.playableWidth),
                         dy = my - centred(py, map.playableHeight);
            return std::make_pair(dx * dx + dy * dy, dy * dy - dx * dx);
        };
        auto before = [&](int a, int b) {
            if (growth.size[a] != growth.size[b]) return growth.size[a] > growth.size[b];
            if (growth.peak[a] != growth.peak[b]) return growth.peak[a] > growth.peak[b];
            const auto da = seedOffset(a), db = seedOffset(b);
            return da != db ? da < db : a < b;
        };
        for (int i = 1; i < found.count; ++i) {  // insertion: at most four
            for (int j = i; j > 0 && before(found.ids[static_cast<std::size_t>(j)],
                                            found.ids[static_cast<std::size_t>(j - 1)]);
                 --j) {
                std::swap(found.ids[static_cast<std::size_t>(j)],
                          found.ids[static_cast<std::size_t>(j - 1)]);
            }
        }
        found.alike = found.count > 1 && growth.size[found.ids[0]] == growth.size[found.ids[1]] &&
                      growth.peak[found.ids[0]] == growth.peak[found.ids[1]] &&
                      seedOffset(found.ids[0]) == seedOffset(found.ids[1]);
        return found;
    }

    // Two regions meeting at a cell: merged after the ring, or a frontier there.
    // A meeting is a frontier unless the two merge (a frontier between regions that
    // end up one is dropped at the end).
    void meet(int cell, int a, int b, float clearance, std::vector<std::pair<int, int>>& merges) {
        if (a == b) return;
        raw.push_back({cell, a, b});
        if (growth.shouldMerge(a, b, clearance, rule))
            merges.emplace_back(std::min(a, b), std::max(a, b));
    }

    // The ring's merges, taken together against the regions as the ring began. Two
    // large regions merge where their meeting is wide (its clearance near both
    // peaks), however many such meetings chain. A small or narrow region joins
    // one partner only, the largest it meets (of equals the one seeded nearer; where
    // those tie too, mirrored twins, none): a small region between two large ones
    // does not chain them together. The rule reads the merges as a set, sizes and
    // seed positions, never ids, so it turns and mirrors with the ground.
    void applyMerges(std::vector<std::pair<int, int>>& merges,
                     std::vector<std::pair<int, int>> joined) {
        std::sort(merges.begin(), merges.end());
        merges.erase(std::unique(merges.begin(), merges.end()), merges.end());
        std::map<int, std::vector<int>> partners;  // smaller region -> regions it may join
        for (const auto& [a, b] : merges) {
            if (!isSmall(a) && !isSmall(b)) {
                joined.emplace_back(a, b);  // both large: only a wide meeting merges them
            } else if (growth.size[a] == growth.size[b] && growth.peak[a] == growth.peak[b]) {
                partners[a].push_back(b);  // alike: either may join the other
                partners[b].push_back(a);
            } else {
                const bool aSmaller = growth.size[a] != growth.size[b]
                                          ? growth.size[a] < growth.size[b]
                                          : growth.peak[a] < growth.peak[b];
                partners[aSmaller ? a : b].push_back(aSmaller ? b : a);
            }
        }
        for (const auto& [small, candidates] : partners) {
            const int best = bestPartner(small, candidates);
            if (best >= 0) joined.emplace_back(small, best);
        }
        for (const auto& [a, b] : joined) {
            const int ra = growth.root(a), rb = growth.root(b);
            if (ra != rb) growth.merge(ra, rb);
        }
    }

    bool isSmall(int id) const {
        return static_cast<float>(growth.size[id]) < rule.smallCells ||
               growth.peak[id] < rule.narrowClearance;
    }

    // The largest candidate, of equals the one seeded nearest; -1 when two tie.
    int bestPartner(int small, const std::vector<int>& candidates) const {
        int best = -1;
        bool tied = false;
        for (int other : candidates) {
            if (best < 0) {
                best = other;
                continue;
            }
            if (growth.size[other] != growth.size[best]) {
                if (growth.size[other] > growth.size[best]) {
                    best = other;
                    tied = false;
                }
                continue;
            }
            const double nearer = growth.seedsApart(small, best) - growth.seedsApart(small, other);
            if (nearer > 0.0) {
                best = other;
                tied = false;
            } else if (nearer == 0.0) {
                tied = true;
            }
        }
        return tied ? -1 : best;
    }

    // Two floods that reach neighbouring cells in one ring meet there too.
    void meetWithinRing(int cell, float clearance, std::vector<std::pair<int, int>>& merges) {
        const int px = cell % map.playableWidth, py = cell / map.playableWidth;
        for (const auto& step : kSteps) {
            const int nx = px + step[0], ny = py + step[1];
            if (!map.insidePlayable(nx, ny)) continue;
            const std::size_t next = map.cellIndex(nx, ny);
            if (label[next] < 0 || takenIn[next] != ring) continue;
            meet(cell, label[static_cast<std::size_t>(cell)], label[next], clearance, merges);
        }
    }

    // Joins every cell to the largest region around it as the ring began, notes how
    // each other region met there, then grows the regions and merges them at once.
    void takeRing(const std::vector<std::pair<int, Around>>& ringCells, float clearance) {
        std::vector<std::pair<int, int>> merges;
        std::vector<std::pair<int, int>> alike;
        for (const auto& [cell, around] : ringCells) {
            // Which of two alike small regions takes the cell only ids could say:
            // it joins them together.
            if (around.alike && isSmall(around.ids[0]) && isSmall(around.ids[1]))
                alike.emplace_back(around.ids[0], around.ids[1]);
            for (int i = 1; i < around.count; ++i)
                meet(cell, around.ids[0], around.ids[static_cast<std::size_t>(i)], clearance,
                     merges);
            label[static_cast<std::size_t>(cell)] = around.ids[0];
            takenIn[static_cast<std::size_t>(cell)] = ring;
        }
        for (const auto& entry : ringCells) meetWithinRing(entry.first, clearance, merges);
        applyMerges(merges, alike);
        for (const auto& entry : ringCells) ++growth.size[growth.root(entry.second.ids[0])];
    }

    // A ring is the level's cells next to a region as the ring began: the first of
    // them all the level's cells next to an earlier region, each later one the
    // untaken cells beside the ring before (nothing else was labelled since), so
    // each cell is looked at a bounded number of times, however long the level.
    void floodLevel(const std::vector<int>& pending, float clearance) {
        inLevel.resize(label.size(), 0);
        for (int cell : pending) inLevel[static_cast<std::size_t>(cell)] = 1;
        std::vector<int> candidates = pending;
        for (;;) {
            ++ring;
            std::vector<std::pair<int, Around>> ringCells;
            for (int cell : candidates) {
                inLevel[static_cast<std::size_t>(cell)] = 1;
                if (label[static_cast<std::size_t>(cell)] >= 0) continue;
                const Around around = regionsAround(cell);
                if (around.count) ringCells.emplace_back(cell, around);
            }
            if (ringCells.empty()) break;
            takeRing(ringCells, clearance);
            candidates = untakenBeside(ringCells);
        }
        std::vector<int> rest;
        for (int cell : pending) {
            inLevel[static_cast<std::size_t>(cell)] = 0;
            if (label[static_cast<std::size_t>(cell)] < 0) rest.push_back(cell);
        }
        seedParts(rest, clearance);
    }

    // The level's untaken cells beside the ring's, each once (marked 2 until the
    // next ring looks at it).
    std::vector<int> untakenBeside(const std::vector<std::pair<int, Around>>& ringCells) {
        std::vector<int> beside;
        for (const auto& entry : ringCells) {
            const int px = entry.first % map.playableWidth, py = entry.first / map.playableWidth;
            for (const auto& step : kSteps) {
                const int nx = px + step[0], ny = py + step[1];
                if (!map.insidePlayable(nx, ny)) continue;
                const std::size_t next = map.cellIndex(nx, ny);
                if (inLevel[next] != 1 || label[next] >= 0) continue;
                inLevel[next] = 2;
                beside.push_back(static_cast<int>(next));
            }
        }
        return beside;
    }

    // Every connected part of the cells left starts one region.
    void seedParts(const std::vector<int>& left, float clearance) {
        isLeft.resize(label.size(), 0);
        for (int cell : left) isLeft[static_cast<std::size_t>(cell)] = 1;
        const CellGrid grid = playableGrid(map);
        for (int start : left) {
            if (label[static_cast<std::size_t>(start)] >= 0) continue;
            const int id = growth.seed(clearance);
            beginFlood(parts, label.size());
            seedFlood(parts, start);
            spreadFlood<FloodOrder::BreadthFirst>(
                parts, grid, kFourSteps,
                [&](int cell) {
                    return isLeft[static_cast<std::size_t>(cell)] &&
                           label[static_cast<std::size_t>(cell)] < 0;
                },
                AnyDiagonal{},
                [&](int cell) {
                    label[static_cast<std::size_t>(cell)] = id;
                    ++growth.size[id];
                    auto& sum = growth.seedSum[static_cast<std::size_t>(id)];
                    sum[0] += centred(grid.x(cell), map.playableWidth);
                    sum[1] += centred(grid.y(cell), map.playableHeight);
                    sum[2] += 1.0;
                    return false;
                });
        }
        for (int cell : left) isLeft[static_cast<std::size_t>(cell)] = 0;
    }
};

// Ramp cells take their regions after the floods, so where two regions meet on a
// ramp (a slope whose foot spans two regions, two ramps side by side) no flood
// noted it: such ramp cells are frontier cells too, so that every place two regions
// touch has a choke.
void addRampContacts(const MapAnalysis& map, std::vector<FrontierCell>& frontier) {
    const MapStructure& structure = map.structure;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            const std::size_t cell = map.cellIndex(px, py);
            const int a = structure.regionOfCell[cell];
            if (!a) continue;
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (!map.insidePlayable(px + dx, py + dy)) continue;
                const std::size_t next = map.cellIndex(px + dx, py + dy);
                const int b = structure.regionOfCell[next];
                if (!b || b == a || (!structure.rampOfCell[cell] && !structure.rampOfCell[next]))
                    continue;
                // Both cells where both are on a ramp: which one is "first" is
                // only the numbering.
                for (const std::size_t side : {cell, next}) {
                    if (structure.rampOfCell[side])
                        frontier.push_back(
                            {static_cast<int>(side), std::min(a, b), std::max(a, b)});
                }
            }
        }
    }
}

}  // namespace

std::vector<std::uint8_t> structureGround(const MapAnalysis& map) {
    std::vector<std::uint8_t> open(static_cast<std::size_t>(map.playableWidth) * map.playableHeight,
                                   0);
    for (std::size_t cell = 0; cell < open.size(); ++cell) {
        const std::uint8_t* layers = &map.pathing[cell * kLayerCount];
        open[cell] = layers[GroundNoDestructibles] || layers[GroundThroughResources];
    }
    return open;
}

RegionGrowth findRegions(MapAnalysis& map, std::vector<std::uint8_t> open) {
    RegionGrowth result;
    result.open = std::move(open);
    result.clearance = cellClearance(map, result.open);
    const MergeRule rule{getFloatConstant(*map.settings, "regionMergeCells"),
                         getFloatConstant(*map.settings, "regionMergeClearance"),
                         getFloatConstant(*map.settings, "regionMergeRatio")};
    Flood flood{map,
                rule,
                std::vector<int>(result.clearance.size(), -1),
                std::vector<int>(result.clearance.size(), 0),
                {},
                {},
                0,
                {},
                {}};
    const std::vector<int> cells = cellsByFallingClearance(map, result.open, result.clearance);
    for (std::size_t first = 0; first < cells.size();) {
        std::size_t end = first;
        const float level = result.clearance[static_cast<std::size_t>(cells[first])];
        while (end < cells.size() &&
               result.clearance[static_cast<std::size_t>(cells[end])] == level)
            ++end;
        flood.floodLevel(std::vector<int>(cells.begin() + static_cast<long>(first),
                                          cells.begin() + static_cast<long>(end)),
                         level);
        first = end;
    }
    std::vector<int>& label = flood.label;
    Growth& growth = flood.growth;
    std::vector<RawFrontier>& raw = flood.raw;

    // Final numbers in the order of each region's first cell.
    MapStructure& structure = map.structure;
    structure.regionOfCell.assign(label.size(), 0);
    structure.regions.clear();
    std::vector<int> numberOfRoot(growth.parent.size(), 0);
    for (std::size_t cell = 0; cell < label.size(); ++cell) {
        if (label[cell] < 0) continue;
        const int root = growth.root(label[cell]);
        if (numberOfRoot[root] == 0) {
            structure.regions.emplace_back();
            numberOfRoot[root] = static_cast<int>(structure.regions.size());
            structure.regions.back().number = numberOfRoot[root];
        }
        structure.regionOfCell[cell] = numberOfRoot[root];
    }
    if (!structure.rampOfCell.empty()) {
        assignRampRegions(map);
        splitForkedRamps(map, result.open);
    }
    describeRegions(map, result.clearance);
    for (const RawFrontier& entry : raw) {
        const int a = numberOfRoot[growth.root(entry.a)];
        const int b = numberOfRoot[growth.root(entry.b)];
        if (a == b) continue;  // the two merged later
        result.frontier.push_back({entry.cell, std::min(a, b), std::max(a, b)});
    }
    addRampContacts(map, result.frontier);
    return result;
}

}  // namespace mapvane_internal
