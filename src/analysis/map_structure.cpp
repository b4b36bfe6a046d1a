#include "analysis/map_structure.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "analysis/ramps.h"
#include "analysis/region_chokes.h"
#include "analysis/regions.h"
#include "analysis/straight_distance.h"
#include "model/base.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// The entry node nearest the base's location on a layer, or null.
const PathNode* nearestEntry(const Base& base, int layer) {
    const PathNode* best = nullptr;
    float bestOffset = 0.0f;
    for (const auto& [node, offset] : base.entryNodes[static_cast<std::size_t>(layer)]) {
        // The first entry is taken whatever its offset; on equal offsets the earlier one stays.
        if (best && !(offset < bestOffset)) continue;
        best = node;
        bestOffset = offset;
    }
    return best;
}

int regionOfBase(const MapAnalysis& map, const Base& base) {
    const PathNode* entry = nearestEntry(base, GroundNoDestructibles);
    if (entry) return regionAt(map, entry->location.x, entry->location.y);
    return regionAt(map, base.location.x, base.location.y);
}

// The region of a start location's cell, or of the nearest cell that has one (a
// start location on a blocked cell still has a main).
int regionNear(const MapAnalysis& map, const MapPoint& point) {
    const int direct = regionAt(map, point.x, point.y);
    if (direct) return direct;
    const int px = static_cast<int>(std::floor(point.x - map.playableLowVertex.x));
    const int py = static_cast<int>(std::floor(point.y - map.playableLowVertex.y));
    // Searches square rings outward, up to 8 cells away. For r = 2 the loops pass 25 cells and the
    // test keeps the 16 on the edge, since the inner ones were tried already. Within a ring the
    // first hit in scan order wins. regionOfCell must be filled by now.
    for (int r = 1; r <= 8; ++r) {
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r ||
                    !map.insidePlayable(px + dx, py + dy))
                    continue;
                const int region = map.structure.regionOfCell[map.cellIndex(px + dx, py + dy)];
                if (region) return region;
            }
        }
    }
    return 0;
}

bool inArea(const std::vector<char>& area, int region) {
    return region > 0 && static_cast<std::size_t>(region) < area.size() &&
           area[static_cast<std::size_t>(region)];
}

// A way out of the main area: one end in it, the other outside.
bool leavesArea(const Ramp& ramp, const std::vector<char>& area) {
    return inArea(area, ramp.regionAbove) != inArea(area, ramp.regionBelow);
}

// The way out of the main area nearest the source on the Ground path from the source
// to the target, walking from the target's end; 0 when none or no path.
int exitOnPath(PathSearch& search, const PathNode& source, const PathNode& target,
               const std::vector<char>& area) {
    const MapAnalysis& map = search.map;
    int crossed = 0;
    for (const PathNode* node = &target; node;
         node = pathPredecessor(search, source, *node, Ground)) {
        const int px = node->location.playableCellX, py = node->location.playableCellY;
        const int ramp = map.structure.rampOfCell[map.cellIndex(px, py)];
        if (ramp && leavesArea(map.structure.ramps[static_cast<std::size_t>(ramp - 1)], area))
            crossed = ramp;
    }
    return crossed;
}

// Of the ways out that the paths to the other start locations cross, the one most
// paths cross; ties go to the one crossed toward the nearest start location, then
// to the lower ramp number. 0 when no path crosses one.
int exitTowardOthers(const MapAnalysis& map, PathSearch& search, const StartLocation& start,
                     const std::vector<char>& area) {
    PathNode* source = nodeAt(map, start, Ground);
    if (!source) return 0;
    ensureShortestPaths(search, *source, Ground);
    std::vector<int> paths(map.structure.ramps.size() + 1, 0);
    std::vector<float> nearest(paths.size(), unreachedDistance);
    for (const auto& other : map.startLocations) {
        if (other.get() == &start) continue;
        PathNode* target = nodeAt(map, *other, Ground);
        if (!target || target == source) continue;
        const float distance = pathDistance(search, *source, *target, Ground);
        if (!(distance < unreachedDistance)) continue;
        const int ramp = exitOnPath(search, *source, *target, area);
        if (ramp == 0) continue;
        ++paths[static_cast<std::size_t>(ramp)];
        nearest[static_cast<std::size_t>(ramp)] =
            std::min(nearest[static_cast<std::size_t>(ramp)], distance);
    }
    int best = 0;
    for (int ramp = 1; ramp < static_cast<int>(paths.size()); ++ramp) {
        const std::size_t r = static_cast<std::size_t>(ramp), b = static_cast<std::size_t>(best);
        if (paths[r] == 0) continue;
        if (best == 0 || paths[r] > paths[b] || (paths[r] == paths[b] && nearest[r] < nearest[b]))
            best = ramp;
    }
    return best;
}

// The way out that the Ground path from the start location to the base crosses; 0
// when none or no path.
int exitTowardBase(const MapAnalysis& map, PathSearch& search, const StartLocation& start,
                   const Base& base, const std::vector<char>& area) {
    PathNode* source = nodeAt(map, start, Ground);
    const PathNode* entry = nearestEntry(base, Ground);
    if (!source || !entry) return 0;
    return exitOnPath(search, *source, *entry, area);
}

int nearestExitTo(const MapAnalysis& map, const std::vector<char>& area, float x, float y) {
    int best = 0;
    float bestDistance = 0.0f;
    for (const Ramp& ramp : map.structure.ramps) {
        if (!leavesArea(ramp, area)) continue;
        const float distance = straightDistance(ramp.bottom.x, ramp.bottom.y, x, y);
        if (best && !(distance < bestDistance)) continue;
        best = ramp.number;
        bestDistance = distance;
    }
    return best;
}

// The parts of the region graph once the main region is taken out, as a part
// number per region (0 for the main and regions of no choke).
std::vector<int> partsWithout(const MapStructure& structure, int main) {
    // Each region but the main gets a part, so one without a choke forms a part alone. With main 1
    // and chokes 1-2, 2-3 and 1-4, regions 2 and 3 are part 1 and region 4 is part 2.
    std::vector<int> part(structure.regions.size() + 1, 0);
    int parts = 0;
    for (const Region& seed : structure.regions) {
        if (seed.number == main || part[static_cast<std::size_t>(seed.number)]) continue;
        part[static_cast<std::size_t>(seed.number)] = ++parts;
        std::vector<int> queue{seed.number};
        // The queue grows while it is read, so it is walked by index; push_back could invalidate
        // an iterator.
        for (std::size_t head = 0; head < queue.size(); ++head) {
            for (const Choke& choke : structure.chokes) {
                for (int side = 0; side < 2; ++side) {
                    if (choke.regions[static_cast<std::size_t>(side)] != queue[head]) continue;
                    const int other = choke.regions[static_cast<std::size_t>(1 - side)];
                    if (other == main || part[static_cast<std::size_t>(other)]) continue;
                    part[static_cast<std::size_t>(other)] = parts;
                    queue.push_back(other);
                }
            }
        }
    }
    return part;
}

// Every base of a pocket (a region of a main area other than the main region); the
// earlier start location wins a base two areas share.
void flagPocketBases(MapAnalysis& map) {
    for (const auto& base : map.bases) base->pocketOf = nullptr;
    for (const auto& start : map.startLocations) {
        const std::vector<char> area = mainAreaRegions(map, *start);
        for (const Region& region : map.structure.regions) {
            if (region.number == start->mainRegion || !inArea(area, region.number)) continue;
            for (int number : region.bases) {
                Base& base = *map.bases[static_cast<std::size_t>(number - 1)];
                if (!base.pocketOf) base.pocketOf = start.get();
            }
        }
    }
}

}  // namespace

// Flags, by region number, the main and the parts that hang on it by exactly one choke and hold no
// other start location's main. With main 1 and chokes 1-2, 2-3 and 1-4, regions 2, 3 and 4 all
// join; a further choke 1-3 gives the part of 2 and 3 two exits and drops both.
std::vector<char> mainAreaRegions(const MapAnalysis& map, const StartLocation& start) {
    const MapStructure& structure = map.structure;
    if (start.mainRegion == 0) return {};
    const std::vector<int> part = partsWithout(structure, start.mainRegion);
    std::vector<int> exits(structure.regions.size() + 1, 0);  // chokes into each part
    for (const Choke& choke : structure.chokes) {
        if (choke.regions[0] == start.mainRegion)
            ++exits[static_cast<std::size_t>(part[static_cast<std::size_t>(choke.regions[1])])];
        if (choke.regions[1] == start.mainRegion)
            ++exits[static_cast<std::size_t>(part[static_cast<std::size_t>(choke.regions[0])])];
    }
    std::vector<char> holdsOtherMain(structure.regions.size() + 1, 0);
    for (const auto& other : map.startLocations) {
        if (other.get() != &start && other->mainRegion) {
            holdsOtherMain[static_cast<std::size_t>(
                part[static_cast<std::size_t>(other->mainRegion)])] = 1;
        }
    }
    std::vector<char> area(structure.regions.size() + 1, 0);
    area[static_cast<std::size_t>(start.mainRegion)] = 1;
    for (const Region& region : structure.regions) {
        const int p = part[static_cast<std::size_t>(region.number)];
        // Part 0 is the main's own slot: another start location sharing the main region is noted
        // there, and the test for 0 keeps it out of the decision.
        if (p != 0 && exits[static_cast<std::size_t>(p)] == 1 &&
            !holdsOtherMain[static_cast<std::size_t>(p)]) {
            area[static_cast<std::size_t>(region.number)] = 1;
        }
    }
    return area;
}

int regionAt(const MapAnalysis& map, float x, float y) {
    if (map.structure.regionOfCell.empty()) return 0;
    // floor rather than a plain cast: a point half a cell left of the playable area gives -1 and
    // is rejected, where truncation would give cell 0.
    const int px = static_cast<int>(std::floor(x - map.playableLowVertex.x));
    const int py = static_cast<int>(std::floor(y - map.playableLowVertex.y));
    if (!map.insidePlayable(px, py)) return 0;
    return map.structure.regionOfCell[map.cellIndex(px, py)];
}

void findMapStructure(MapAnalysis& map) {
    map.structure = MapStructure{};
    if (map.playableWidth <= 0 || map.playableHeight <= 0) return;
    std::vector<std::uint8_t> ground = structureGround(map);
    findRamps(map, ground);
    const RegionGrowth growth = findRegions(map, std::move(ground));
    findRegionChokes(map, growth);
    for (std::size_t i = 0; i < map.bases.size(); ++i) {
        const int region = regionOfBase(map, *map.bases[i]);
        if (region)
            map.structure.regions[static_cast<std::size_t>(region - 1)].bases.push_back(
                static_cast<int>(i) + 1);
    }
    for (const auto& start : map.startLocations) start->mainRegion = regionNear(map, *start);
    flagPocketBases(map);
}

void findMainRamps(MapAnalysis& map, PathSearch& search) {
    const float centreX = map.playableLowVertex.x + map.playableWidth * 0.5f;
    const float centreY = map.playableLowVertex.y + map.playableHeight * 0.5f;
    for (const auto& start : map.startLocations) {
        start->mainRamp = 0;
        if (start->mainRegion == 0 || map.structure.rampOfCell.empty()) continue;
        const std::vector<char> area = mainAreaRegions(map, *start);
        start->mainRamp = exitTowardOthers(map, search, *start, area);
        if (start->mainRamp) continue;
        const Base* natural = start->naturalBase;
        if (natural) start->mainRamp = exitTowardBase(map, search, *start, *natural, area);
        if (start->mainRamp) continue;
        start->mainRamp = natural
                              ? nearestExitTo(map, area, natural->location.x, natural->location.y)
                              : nearestExitTo(map, area, centreX, centreY);
    }
}

}  // namespace mapvane_internal
