/*
 * Finds the sloping runs of open cells, keeps those that join two flat levels as ramps, and later
 * hands their cells to regions. findRamps scans the map row by row and takes each run through
 * growing, level measuring and edge measuring; the owner array shared by these steps keeps a cell
 * from belonging to two runs. assignRampRegions works on the stored edges and on rampOfCell, so it
 * must come after findRamps and after the flat cells have their regions in regionOfCell.
 */
#include "analysis/ramps.h"

#include <algorithm>
#include <map>

#include "analysis/passage_crossing.h"
#include "config/configuration.h"
#include "model/map_analysis.h"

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

struct CellGrid {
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

constexpr int kEight[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr int kFour[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

// The step run from one cell, then the unbuildable cells within reach of it.
std::vector<int> growRamp(const CellGrid& grid, int first, int reach, std::vector<int>& owner,
                          int id) {
    const MapAnalysis& map = grid.map;
    std::vector<int> cells{first};
    // A cell is marked when it is queued, not when it is visited, so it enters the list once
    // however many neighbours reach it. The list doubles as the queue and is walked by index
    // because pushing may move its storage.
    owner[first] = id;
    for (std::size_t head = 0; head < cells.size(); ++head) {
        const int px = cells[head] % map.playableWidth, py = cells[head] / map.playableWidth;
        for (const auto& d : kEight) {
            const int nx = px + d[0], ny = py + d[1];
            // The step test comes first since it is false outside the map, where the cell index
            // would be meaningless.
            if (!grid.step(nx, ny) || owner[map.cellIndex(nx, ny)] != 0) continue;
            owner[map.cellIndex(nx, ny)] = id;
            cells.push_back(static_cast<int>(map.cellIndex(nx, ny)));
        }
    }
    // Each pass adds the cells one side step further out, collected apart so that they spread only
    // in the next pass. With a reach of 2, a cell two steps from the run joins in the second pass
    // and one three steps away stays out.
    std::vector<int> ring = cells;
    for (int depth = 0; depth < reach; ++depth) {
        std::vector<int> next;
        for (int cell : ring) {
            const int px = cell % map.playableWidth, py = cell / map.playableWidth;
            for (const auto& d : kFour) {
                const int nx = px + d[0], ny = py + d[1];
                // A step cell of another run that has no owner yet also passes this test and is
                // taken into this ramp.
                if (!grid.slope(nx, ny) || owner[map.cellIndex(nx, ny)] != 0) continue;
                owner[map.cellIndex(nx, ny)] = id;
                next.push_back(static_cast<int>(map.cellIndex(nx, ny)));
            }
        }
        cells.insert(cells.end(), next.begin(), next.end());
        ring.swap(next);
    }
    // Ascending order means row by row, which settles ties in rampMiddle.
    std::sort(cells.begin(), cells.end());
    return cells;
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

// The region most of the edge's cells lie in (the lower number of equals).
int edgeRegion(const MapAnalysis& map, const std::vector<int>& cells) {
    std::map<int, int> votes;
    for (int cell : cells) {
        const int region = map.structure.regionOfCell[static_cast<std::size_t>(cell)];
        // Cells without a region cast no vote, so the result is 0 only when no cell of the edge
        // has one.
        if (region) ++votes[region];
    }
    int best = 0, most = 0;
    // The map yields regions in ascending order and a later one must have strictly more votes,
    // which is how the lower number wins a tie.
    for (const auto& [region, count] : votes) {
        if (count > most) {
            best = region;
            most = count;
        }
    }
    return best;
}

// Flat open cells next to the ramp at its upper and lower level; false when either
// edge is missing, which makes the run no ramp.
bool measureEdges(const CellGrid& grid, Ramp& ramp, const std::vector<int>& owner, int id) {
    const MapAnalysis& map = grid.map;
    // A flat cell may touch several ramp cells; this keeps it from entering an edge twice and
    // weighing double in the centre and the region vote.
    std::vector<char> counted(owner.size(), 0);
    for (int cell : ramp.cells) {
        const int px = cell % map.playableWidth, py = cell / map.playableWidth;
        for (const auto& d : kFour) {
            const int nx = px + d[0], ny = py + d[1];
            if (!grid.open(nx, ny) || grid.step(nx, ny)) continue;
            const std::size_t next = map.cellIndex(nx, ny);
            if (owner[next] == id || counted[next]) continue;
            // The cell is flat here, so its low level is its only level. With a top of 10 and a
            // bottom of 8, a cell at 9 joins neither edge.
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

// The mean of a bent ramp can fall beside it, so the nearest member cell is taken instead. For
// four cells in a row with x centres 2.5 to 5.5 the mean is 4.0; 3.5 and 4.5 are equally near and
// the first, 3.5, is kept.
PlanePoint rampMiddle(const MapAnalysis& map, const Ramp& ramp) {
    double sumX = 0, sumY = 0;
    for (int cell : ramp.cells) {
        sumX += cell % map.playableWidth + 0.5;
        sumY += cell / map.playableWidth + 0.5;
    }
    const double meanX = sumX / ramp.cells.size(), meanY = sumY / ramp.cells.size();
    double best = 1.0e30;
    PlanePoint middle;
    for (int cell : ramp.cells) {
        const double x = cell % map.playableWidth + 0.5, y = cell / map.playableWidth + 0.5;
        const double distance = (x - meanX) * (x - meanX) + (y - meanY) * (y - meanY);
        if (!(distance < best)) continue;
        best = distance;
        middle = {static_cast<float>(x) + map.playableLowVertex.x,
                  static_cast<float>(y) + map.playableLowVertex.y};
    }
    return middle;
}

void findRamps(MapAnalysis& map, const std::vector<std::uint8_t>& ground) {
    MapStructure& structure = map.structure;
    structure.ramps.clear();
    const std::size_t cellCount = static_cast<std::size_t>(map.playableWidth) * map.playableHeight;
    structure.rampOfCell.assign(cellCount, 0);
    // rampOfCell is already sized and zeroed at this point, so lookups by cell still work on a map
    // without cliff levels.
    if (map.cliffLevels.empty()) return;
    const CellGrid grid{map};
    const int reach = static_cast<int>(getFloatConstant("rampReach"));
    // Owners: ramp numbers of kept ramps, negative ids of runs that were no ramp.
    std::vector<int> owner(cellCount, 0);
    int rejected = 0;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            const std::size_t cell = map.cellIndex(px, py);
            if (owner[cell] != 0 || !grid.step(px, py)) continue;
            // A ramp's number is its position in structure.ramps plus one, and code that looks
            // ramps up by number relies on it.
            const int id = static_cast<int>(structure.ramps.size()) + 1;
            Ramp ramp;
            ramp.cells = growRamp(grid, static_cast<int>(cell), reach, owner, id);
            // Levels come before edges, because measureEdges sorts flat cells by comparing them
            // with topLevel and bottomLevel.
            measureLevels(map, ramp);
            if (!measureEdges(grid, ramp, owner, id)) {
                --rejected;
                // The id goes back into use for the next run, so these cells must give it up, or
                // measureEdges would take them for that run's own. After two kept ramps, a failed
                // run 3 becomes -1 and the next run tries 3 again. Being nonzero, the mark also
                // stops the cells from being scanned or absorbed again.
                for (int member : ramp.cells) owner[member] = rejected;
                continue;
            }
            ramp.number = id;
            ramp.width = shortestCrossing(map, ground, rampMiddle(map, ramp)).width;
            for (int member : ramp.cells) structure.rampOfCell[member] = id;
            structure.ramps.push_back(std::move(ramp));
        }
    }
}

void assignRampRegions(MapAnalysis& map) {
    MapStructure& structure = map.structure;
    std::vector<int> ring;
    for (const Ramp& ramp : structure.ramps) {
        for (const std::vector<int>* edge : {&ramp.topEdge, &ramp.bottomEdge}) {
            for (int cell : *edge) {
                // Edge cells without a region have nothing to pass on and are left out of the
                // start.
                if (structure.regionOfCell[static_cast<std::size_t>(cell)]) ring.push_back(cell);
            }
        }
    }
    // Breadth first from every edge at once: each ramp cell takes the region of the
    // first labelled neighbour that reaches it.
    while (!ring.empty()) {
        // Going wave by wave shares the slope by distance. Of four ramp cells in a line between
        // regions 1 and 2, the first wave labels the outer two and the second the inner two, two
        // for each region.
        std::vector<int> next;
        for (int cell : ring) {
            const int px = cell % map.playableWidth, py = cell / map.playableWidth;
            const int region = structure.regionOfCell[static_cast<std::size_t>(cell)];
            for (const auto& d : kFour) {
                const int nx = px + d[0], ny = py + d[1];
                if (!map.insidePlayable(nx, ny)) continue;
                const std::size_t neighbour = map.cellIndex(nx, ny);
                // Only unlabelled ramp cells are filled, so the flood neither leaves the slopes
                // nor changes a region already set.
                if (structure.rampOfCell[neighbour] == 0 || structure.regionOfCell[neighbour] != 0)
                    continue;
                structure.regionOfCell[neighbour] = region;
                next.push_back(static_cast<int>(neighbour));
            }
        }
        ring.swap(next);
    }
    // The vote waits for the flood because an edge cell can belong to another ramp and get its
    // region only there.
    for (Ramp& ramp : structure.ramps) {
        ramp.regionAbove = edgeRegion(map, ramp.topEdge);
        ramp.regionBelow = edgeRegion(map, ramp.bottomEdge);
    }
}
