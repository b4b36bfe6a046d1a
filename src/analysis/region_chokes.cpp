#include "analysis/region_chokes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "analysis/passage_crossing.h"
#include "analysis/ramps.h"
#include "model/cell_flood.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// Frontier cells at most this far apart (in rows or columns) form one choke.
constexpr int kClusterGap = 2;
// The disk that decides whether rocks close a choke reaches this far past its ends.
constexpr float kClosureMargin = 3.0f;
// A choke's width is measured through at most this many of its clearest cells.
constexpr std::size_t kCrossingCandidates = 8;
// Cells as clear as the eighth join it, up to this many.
constexpr std::size_t kCrossingCandidateLimit = 64;

int cellX(const MapAnalysis& map, int cell) { return cell % map.playableWidth; }
int cellY(const MapAnalysis& map, int cell) { return cell / map.playableWidth; }

// Clusters grow by chaining, so only neighbouring links must keep within the gap. In one row, x
// positions 4, 6 and 8 form a single cluster although the ends are 4 apart, while 4, 6 and 9 split
// before the 9. Each member is compared with the whole list, so the time grows with the square of
// its length.
std::vector<std::vector<int>> clusters(const MapAnalysis& map, const std::vector<int>& cells) {
    std::vector<int> group(cells.size(), -1);
    std::vector<std::vector<int>> result;
    for (std::size_t start = 0; start < cells.size(); ++start) {
        if (group[start] >= 0) continue;
        group[start] = static_cast<int>(result.size());
        std::vector<int> members{static_cast<int>(start)};
        for (std::size_t head = 0; head < members.size(); ++head) {
            const int at = cells[static_cast<std::size_t>(members[head])];
            for (std::size_t other = 0; other < cells.size(); ++other) {
                if (group[other] >= 0) continue;
                const int dx = std::abs(cellX(map, cells[other]) - cellX(map, at));
                const int dy = std::abs(cellY(map, cells[other]) - cellY(map, at));
                if (std::max(dx, dy) > kClusterGap) continue;
                group[other] = group[start];
                members.push_back(static_cast<int>(other));
            }
        }
        std::vector<int> cluster;
        for (int member : members) cluster.push_back(cells[static_cast<std::size_t>(member)]);
        std::sort(cluster.begin(), cluster.end());
        result.push_back(cluster);
    }
    return result;
}

// Every ramp a cell of the cluster or one beside it belongs to, ascending.
std::vector<int> touchedRamps(const MapAnalysis& map, const std::vector<int>& cluster) {
    std::vector<int> ramps;
    for (int cell : cluster) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = cellX(map, cell) + dx, py = cellY(map, cell) + dy;
                if (!map.insidePlayable(px, py)) continue;
                const int ramp = map.structure.rampOfCell[map.cellIndex(px, py)];
                if (ramp) ramps.push_back(ramp);
            }
        }
    }
    std::sort(ramps.begin(), ramps.end());
    ramps.erase(std::unique(ramps.begin(), ramps.end()), ramps.end());
    return ramps;
}

// Whether a Ground walk inside the disk joins the choke's two regions.
bool openOnGround(const MapAnalysis& map, const Choke& choke) {
    const float radius = choke.width * 0.5f + kClosureMargin;
    const int r = static_cast<int>(std::ceil(radius));
    const int cx = static_cast<int>(std::floor(choke.centre.x - map.playableLowVertex.x));
    const int cy = static_cast<int>(std::floor(choke.centre.y - map.playableLowVertex.y));
    auto inside = [&](int px, int py) {
        const float dx = static_cast<float>(px - cx), dy = static_cast<float>(py - cy);
        return map.insidePlayable(px, py) && dx * dx + dy * dy <= radius * radius &&
               map.isOpenCell(px, py, Ground);
    };
    // The flood's grid: the disk's square, row by row from (cx - r, cy - r).
    const CellGrid square{2 * r + 1, 2 * r + 1};
    auto insideAt = [&](int slot) {
        return inside(cx - r + square.x(slot), cy - r + square.y(slot));
    };
    auto regionAt = [&](int slot) {
        return map.structure
            .regionOfCell[map.cellIndex(cx - r + square.x(slot), cy - r + square.y(slot))];
    };
    CellFlood flood;
    beginFlood(flood, square.cellCount());
    for (int slot = 0; slot < static_cast<int>(square.cellCount()); ++slot) {
        if (insideAt(slot) && regionAt(slot) == choke.regions[0]) seedFlood(flood, slot);
    }
    return spreadFlood<FloodOrder::BreadthFirst>(
               flood, square, kFourSteps, insideAt, AnyDiagonal{},
               [&](int slot) { return regionAt(slot) == choke.regions[1]; }) >= 0;
}

PlanePoint cellCentre(const MapAnalysis& map, int cell) {
    return {cellX(map, cell) + 0.5f + map.playableLowVertex.x,
            cellY(map, cell) + 0.5f + map.playableLowVertex.y};
}

// The narrowest crossing through the cluster's clearest cells: the floods meet at
// the saddle, but a frontier also runs along the walls beside it. Cells as clear as
// the last one taken are taken too; of equal widths the crossing through the
// candidates' mean wins where it is as narrow, else the one whose middle lies
// nearest the mean, and where several lie equally near (mirrored about it) the
// choke's centre is the mean of their middles. Nothing depends on the cells'
// numbering.
struct ChokeCrossing {
    Crossing crossing;
    PlanePoint centre;
};

ChokeCrossing narrowestCrossing(const MapAnalysis& map, const RegionGrowth& growth,
                                std::vector<int> cluster) {
    std::stable_sort(cluster.begin(), cluster.end(),
                     [&](int a, int b) { return growth.clearance[a] > growth.clearance[b]; });
    std::size_t count = std::min(cluster.size(), kCrossingCandidates);
    const float lowest = growth.clearance[static_cast<std::size_t>(cluster[count - 1])];
    while (count < cluster.size() && count < kCrossingCandidateLimit &&
           growth.clearance[static_cast<std::size_t>(cluster[count])] == lowest)
        ++count;
    cluster.resize(count);
    PlanePoint mean{0.0f, 0.0f};
    for (int cell : cluster) {
        const PlanePoint centre = cellCentre(map, cell);
        mean.x += centre.x / static_cast<float>(count);
        mean.y += centre.y / static_cast<float>(count);
    }
    auto offset = [&](const Crossing& crossing) {
        return std::hypot(crossing.middle.x - mean.x, crossing.middle.y - mean.y);
    };
    std::vector<Crossing> crossings;
    for (int cell : cluster)
        crossings.push_back(shortestCrossing(map, growth.open, cellCentre(map, cell)));
    float narrowest = crossings.front().width;
    for (const Crossing& crossing : crossings) narrowest = std::min(narrowest, crossing.width);
    if (touchesOpenCell(map, growth.open, mean)) {
        const Crossing throughMean = shortestCrossing(map, growth.open, mean);
        if (throughMean.width <= narrowest + kCrossingTie) return {throughMean, throughMean.middle};
    }
    float nearest = 1.0e30f;
    for (const Crossing& crossing : crossings) {
        if (crossing.width <= narrowest + kCrossingTie)
            nearest = std::min(nearest, offset(crossing));
    }
    const Crossing* first = nullptr;
    float tied = 0.0f;
    PlanePoint centre{0.0f, 0.0f};
    for (const Crossing& crossing : crossings) {
        if (crossing.width > narrowest + kCrossingTie || offset(crossing) > nearest + kCrossingTie)
            continue;
        if (!first) first = &crossing;
        ++tied;
        centre.x += crossing.middle.x;
        centre.y += crossing.middle.y;
    }
    return {*first, {centre.x / tied, centre.y / tied}};
}

// The centre is the middle of the crossing's ends, or the point given: a ramp's
// middle the crossing runs through (of two equally narrow crossings of a symmetric
// ramp either may be taken; its middle lies on both), or the mean of equal ones.
Choke chokeOf(const MapAnalysis& map, const Crossing& crossing, std::pair<int, int> regions,
              int ramp, PlanePoint centre) {
    Choke choke;
    choke.ends = crossing.ends;
    choke.width = crossing.width;
    choke.centre = centre;
    choke.regions = {regions.first, regions.second};
    choke.ramp = ramp;
    choke.closedByDestructibles = !openOnGround(map, choke);
    return choke;
}

// A ramp between two regions is their choke, crossed through its middle.
void addRampChokes(MapAnalysis& map, std::map<std::pair<int, int>, std::vector<int>>& rampsOfPair) {
    for (const Ramp& ramp : map.structure.ramps) {
        // A ramp with no region on one side, or the same region on both, separates nothing and
        // gives no choke.
        if (ramp.regionAbove == 0 || ramp.regionBelow == 0 || ramp.regionAbove == ramp.regionBelow)
            continue;
        // The lower number goes first, so a ramp from 3 up to 5 and one from 5 up to 3 share the
        // key (3, 5). Frontier cells fall under the same key only if their entries are in that
        // order too.
        const std::pair<int, int> regions{std::min(ramp.regionAbove, ramp.regionBelow),
                                          std::max(ramp.regionAbove, ramp.regionBelow)};
        rampsOfPair[regions].push_back(ramp.number);
    }
}

bool besideRampOf(const MapAnalysis& map, const std::vector<int>& cluster,
                  const std::vector<int>* ramps) {
    if (!ramps) return false;
    const std::vector<int> touched = touchedRamps(map, cluster);
    return std::any_of(touched.begin(), touched.end(), [&](int ramp) {
        return std::find(ramps->begin(), ramps->end(), ramp) != ramps->end();
    });
}

}  // namespace

void findRegionChokes(MapAnalysis& map, const RegionGrowth& growth) {
    std::map<std::pair<int, int>, std::vector<int>> cellsOfPair;
    for (const FrontierCell& entry : growth.frontier)
        cellsOfPair[{entry.first, entry.second}].push_back(entry.cell);
    std::map<std::pair<int, int>, std::vector<int>> rampsOfPair;
    addRampChokes(map, rampsOfPair);
    for (const auto& entry : rampsOfPair) cellsOfPair[entry.first];  // pairs joined by ramps only
    std::vector<Choke>& chokes = map.structure.chokes;
    chokes.clear();
    auto add = [&](Choke choke) {
        choke.number = static_cast<int>(chokes.size()) + 1;
        chokes.push_back(choke);
    };
    for (auto& [regions, cells] : cellsOfPair) {
        const auto ramps = rampsOfPair.find(regions);
        const std::vector<int>* rampList = ramps == rampsOfPair.end() ? nullptr : &ramps->second;
        if (rampList) {
            for (int number : *rampList) {
                const Ramp& ramp = map.structure.ramps[static_cast<std::size_t>(number - 1)];
                const RampCrossing crossing = rampCrossing(map, growth.open, ramp);
                add(chokeOf(map, crossing.crossing, regions, number, crossing.middle));
            }
        }
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        for (const std::vector<int>& cluster : clusters(map, cells)) {
            // The frontier beside a ramp's foot is that ramp's choke again.
            if (besideRampOf(map, cluster, rampList)) continue;
            const ChokeCrossing crossing = narrowestCrossing(map, growth, cluster);
            add(chokeOf(map, crossing.crossing, regions, 0, crossing.centre));
        }
    }
}

}  // namespace mapvane_internal
