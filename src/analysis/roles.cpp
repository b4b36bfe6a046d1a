#include "analysis/roles.h"

#include <memory>
#include <vector>

#include "analysis/bases.h"
#include "analysis/map_structure.h"
#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "analysis/straight_distance.h"
#include "config/configuration.h"
#include "model/cell_flood.h"

namespace mapvane_internal {

namespace {

// Ground walk from a start location to a base; unreachedDistance when the start
// location is off the graph or the base cannot be reached from it.
float groundWalkToBase(PathSearch& search, const StartLocation& location, const Base& base) {
    PathNode* node = nodeAt(search.map, location, Ground);
    return node ? distanceToBase(search, *node, base, Ground) : unreachedDistance;
}

// The walk, or a full map across where there is none.
float groundDistanceToBase(const MapAnalysis& map, float walk) {
    const float fallback = static_cast<float>(map.playableVertexCountX + map.playableVertexCountY);
    return walk >= unreachedDistance ? fallback : walk;
}

void computeBaseShares(const MapAnalysis& map, PathSearch& search, Base& base) {
    std::vector<float> distances;
    base.reachedOnGround = false;
    for (const std::unique_ptr<StartLocation>& location : map.startLocations) {
        const float walk = groundWalkToBase(search, *location, base);
        if (!(walk >= unreachedDistance)) base.reachedOnGround = true;
        distances.push_back(groundDistanceToBase(map, walk));
    }
    const std::size_t count = map.startLocations.size();
    for (std::size_t s = 0; s < count; ++s) {
        const float dS = distances[s];
        for (std::size_t t = 0; t < count; ++t) {
            if (t == s) continue;
            const float total = distances[t] + dS;
            // Kept in this evaluation order; it equals 100 * dT / (dS + dT).
            base.influenceVs[map.startLocations[s].get()][map.startLocations[t].get()] =
                ((total * 0.5f - dS) / total + 0.5f) * 100.0f;
        }
    }
}

void averageBaseShares(const MapAnalysis& map, Base& base) {
    const std::size_t count = map.startLocations.size();
    for (const std::unique_ptr<StartLocation>& self : map.startLocations) {
        if (count < 2) {
            base.influence[self.get()] = 0.0f;
            continue;
        }
        float sum = 0.0f;
        for (const std::unique_ptr<StartLocation>& other : map.startLocations) {
            if (other != self) sum += base.influenceVs[self.get()][other.get()];
        }
        base.influence[self.get()] = sum / static_cast<float>(count - 1);
    }
}

float influenceFor(Base& base, const StartLocation& location) { return base.influence[&location]; }

// Inserts one base into the start location's three places, kept in falling
// influence: it takes the third place, then moves up past every holder it beats
// strictly, each beaten holder moving one place down. A place left by nobody stays
// empty, so a start location with fewer candidates has null places.
void offerBase(StartLocation& location, Base& base, float value) {
    if (location.thirdBase && !(value > influenceFor(*location.thirdBase, location))) return;
    location.thirdBase = &base;
    base.owner = &location;
    base.role = Third;
    if (location.naturalBase && !(value > influenceFor(*location.naturalBase, location))) return;
    location.thirdBase = location.naturalBase;
    if (location.thirdBase) location.thirdBase->role = Third;
    location.naturalBase = &base;
    base.role = Natural;
    if (location.mainBase && !(value > influenceFor(*location.mainBase, location))) return;
    location.naturalBase = location.mainBase;
    if (location.naturalBase) location.naturalBase->role = Natural;
    location.mainBase = &base;
    base.role = Main;
}

// A base pushed out of its owner's three places, or taken over by a later start
// location and pushed out of its places, would keep a stale role and owner: only a
// base its owner holds as main, natural or third keeps them, with that place's role.
void keepRoleOnlyInItsPlace(Base& base) {
    const StartLocation* owner = base.owner;
    if (owner && owner->mainBase == &base) {
        base.role = Main;
    } else if (owner && owner->naturalBase == &base) {
        base.role = Natural;
    } else if (owner && owner->thirdBase == &base) {
        base.role = Third;
    } else {
        base.owner = nullptr;
        base.role = Unassigned;
    }
}

// The disk around the choke bounds the region, and so do the main's exits where the
// structure pass found its regions (`mainArea` by region number; empty, no regions:
// the disk alone), so that a main with a second exit does not leak through it.
bool outsideRegion(const MapAnalysis& map, int px, int py, const std::vector<char>& mainArea) {
    return !mainArea.empty() &&
           !mainArea[static_cast<std::size_t>(map.structure.regionOfCell[map.cellIndex(px, py)])];
}

bool mainRegionCell(const MapAnalysis& map, const MapPoint& choke, int px, int py,
                    const std::vector<char>& mainArea) {
    if (!map.insidePlayable(px, py) || !map.isOpenCell(px, py, Ground)) return false;
    if (outsideRegion(map, px, py, mainArea)) return false;
    const MapPoint centre = fromPlayableCell(map.frame, px, py);
    if (straightDistance(centre, choke) < getFloatConstant(*map.settings, "spaceInMainChokeRadius"))
        return false;
    return true;
}

}  // namespace

std::vector<int> mainRegionCells(const MapAnalysis& map, const StartLocation& location) {
    std::vector<int> region;
    if (!location.mainChoke) return region;
    const std::size_t cellCount = static_cast<std::size_t>(map.playableWidth * map.playableHeight);
    const bool bounded = location.mainRegion != 0 && map.structure.regionOfCell.size() == cellCount;
    const std::vector<char> mainArea =
        bounded ? mainAreaRegions(map, location) : std::vector<char>{};
    const CellGrid grid = playableGrid(map);
    const auto inMain = [&](int cell) {
        return mainRegionCell(map, *location.mainChoke, grid.x(cell), grid.y(cell), mainArea);
    };
    if (!mainRegionCell(map, *location.mainChoke, location.playableCellX, location.playableCellY,
                        mainArea))
        return region;
    // In stack order, the cells listed as the flood takes them.
    CellFlood flood;
    beginFlood(flood, cellCount);
    seedFlood(flood, grid.cell(location.playableCellX, location.playableCellY));
    spreadFlood<FloodOrder::StackOrder>(flood, grid, kFourSteps, inMain, AnyDiagonal{},
                                        [&](int cell) {
                                            region.push_back(cell);
                                            return false;
                                        });
    return region;
}

namespace {

int countMainCells(const MapAnalysis& map, const StartLocation& location) {
    return static_cast<int>(mainRegionCells(map, location).size());
}

}  // namespace

void assignRoles(MapAnalysis& map, PathSearch& search) {
    computeInfluence(map, search);
    assignBaseRoles(map);
    measureSpaceInMain(map);
}

void computeInfluence(MapAnalysis& map, PathSearch& search) {
    for (const std::unique_ptr<Base>& base : map.bases) computeBaseShares(map, search, *base);
    for (const std::unique_ptr<Base>& base : map.bases) averageBaseShares(map, *base);
}

void assignBaseRoles(MapAnalysis& map) {
    const float minimum = getFloatConstant(*map.settings, "minInfluenceToConsiderNatOrThird");
    for (const std::unique_ptr<Base>& base : map.bases) {
        base->owner = nullptr;
        base->role = Unassigned;
    }
    for (const std::unique_ptr<StartLocation>& location : map.startLocations) {
        location->mainBase = location->naturalBase = location->thirdBase = nullptr;
        for (const std::unique_ptr<Base>& base : map.bases) {
            // Unreached by everyone, a base shares evenly with everyone: no candidate.
            if (!base->reachedOnGround) continue;
            const float value = influenceFor(*base, *location);
            if (minimum > value) continue;
            offerBase(*location, *base, value);
        }
    }
    for (const std::unique_ptr<Base>& base : map.bases) keepRoleOnlyInItsPlace(*base);
}

void measureSpaceInMain(MapAnalysis& map) {
    for (const std::unique_ptr<StartLocation>& location : map.startLocations) {
        location->spaceInMain = !location->mainChoke ? -1 : countMainCells(map, *location);
    }
}

}  // namespace mapvane_internal
