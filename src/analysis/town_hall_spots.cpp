/*
 * Gives each base of the map a town-hall spot and notes the destructibles standing on it. A base
 * that is a start location's main takes that start's position untested; for the others a ring of
 * cells around the base is searched for the legal footprint nearest its resources in total. The
 * ring's offsets are built once and shared by all bases. Results are written into the bases
 * themselves, and start locations must have their main bases assigned beforehand, since those
 * links are read first.
 */
#include "analysis/town_hall_spots.h"

#include <cmath>
#include <memory>
#include <vector>

#include "analysis/straight_distance.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

constexpr int kHalfHall = 2;  // a 5 x 5 footprint reaches two cells from its centre

struct Offset {
    int dx;
    int dy;
};

// Row by row from the bottom left; this order breaks ties between equal totals.
std::vector<Offset> ringOffsets() {
    // The lower bound is exclusive and the upper inclusive: (4, 0) at 4.0 is out, (4, 1) at about
    // 4.12 is in, (8, 0) is in and (8, 1) at about 8.06 is out.
    std::vector<Offset> offsets;
    const int reach = static_cast<int>(kSpotOuterRadius);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float distance = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            if (distance > kSpotInnerRadius && distance <= kSpotOuterRadius)
                offsets.push_back({dx, dy});
        }
    }
    return offsets;
}

float totalDistance(const Base& base, const MapPoint& spot) {
    float total = 0.0f;
    for (const Resource* resource : base.resourceList) total += straightDistance(spot, *resource);
    return total;
}

// Cells of the footprint closed on Ground though open on GroundNoDestructibles:
// rocks and debris standing on the spot. Their count and the mean of their centres.
// A start location near the playable edge has footprint cells beyond it: none there.
void noteDestructibles(const MapAnalysis& map, int px, int py, Base& base) {
    float sumX = 0.0f;
    float sumY = 0.0f;
    int count = 0;
    for (int y = py - kHalfHall; y <= py + kHalfHall; ++y) {
        for (int x = px - kHalfHall; x <= px + kHalfHall; ++x) {
            // The bounds test comes first, so neither layer is read for a cell off the playable
            // area.
            if (!map.insidePlayable(x, y) || map.isOpenCell(x, y, Ground) ||
                !map.isOpenCell(x, y, GroundNoDestructibles))
                continue;
            const MapPoint cell = fromPlayableCell(map.frame, x, y);
            sumX += cell.x;
            sumY += cell.y;
            ++count;
        }
    }
    // Cleared first, so a spot with no such cells ends with no blocker and the mean never divides
    // by zero.
    base.blockedBy.reset();
    if (count > 0) {
        base.blockedBy =
            SpotBlocker{count, fromMapPosition(map.frame, sumX / static_cast<float>(count),
                                               sumY / static_cast<float>(count))};
    }
}

void placeAtStartLocation(const MapAnalysis& map, Base& base, const StartLocation& start) {
    // Neither the footprint nor the resource clearance is tested here, so a main gets a spot
    // whatever lies around it.
    base.townHall = fromMapPosition(map.frame, start.x, start.y);
    noteDestructibles(map, start.playableCellX, start.playableCellY, base);
}

bool isGeyser(const Resource& resource) {
    return resource.kind == VespeneGeyser || resource.kind == RichVespeneGeyser;
}

// The map's resources that could stand within the no-build distance of a spot
// around the base, walls and other bases' resources among them.
std::vector<const Resource*> resourcesAround(const MapAnalysis& map, const Base& base) {
    // 8 + 7 + 2 = 17: the farthest spot plus the larger clearance, and a margin because the ring
    // is counted from the base's cell while this distance is taken from its exact location.
    const float reach = kSpotOuterRadius + kGeyserClearance + 2.0f;
    std::vector<const Resource*> near;
    for (const std::unique_ptr<Resource>& resource : map.resources) {
        if (straightDistance(base.location, *resource) <= reach) near.push_back(resource.get());
    }
    return near;
}

bool keepsClearOfResources(const MapPoint& spot, const std::vector<const Resource*>& resources) {
    for (const Resource* resource : resources) {
        // A spot exactly at the clearance passes: 6.0 from a mineral field is legal, 5.9 is not.
        const float clearance = isGeyser(*resource) ? kGeyserClearance : kMineralClearance;
        if (straightDistance(spot, *resource) < clearance) return false;
    }
    return true;
}

// The best legal footprint of the ring around the base's cell, false when none is.
bool placeByRule(const MapAnalysis& map, Base& base, const std::vector<Offset>& offsets) {
    const int centreX = base.location.playableCellX;
    const int centreY = base.location.playableCellY;
    const std::vector<const Resource*> resources = resourcesAround(map, base);
    std::optional<MapPoint> found;
    float best = 0.0f;
    for (const Offset& offset : offsets) {
        const int px = centreX + offset.dx;
        const int py = centreY + offset.dy;
        if (!townHallFits(map, px, py, Buildable)) continue;
        const MapPoint spot = fromPlayableCell(map.frame, px, py);
        if (!keepsClearOfResources(spot, resources)) continue;
        const float total = totalDistance(base, spot);
        // The first legal spot is taken whatever its total; after that only a strictly smaller one
        // replaces it, so equal totals keep the earlier offset.
        if (found && !(total < best)) continue;
        found = spot;
        best = total;
    }
    base.townHall = found;
    if (found) noteDestructibles(map, found->playableCellX, found->playableCellY, base);
    return found.has_value();
}

const StartLocation* startLocationOwning(const MapAnalysis& map, const Base& base) {
    for (const std::unique_ptr<StartLocation>& start : map.startLocations) {
        // Compares addresses, so the base must be the map's own object and not a copy. If two
        // starts resolve to one base, the first in the list supplies the spot.
        if (mainBaseOf(map, *start) == &base) return start.get();
    }
    return nullptr;
}

}  // namespace

const Base* mainBaseOf(const MapAnalysis& map, const StartLocation& start) {
    if (start.mainBase) return start.mainBase;
    const Base* nearest = nullptr;
    // Starting at the reach makes it the cutoff too: a base at exactly 12 is not taken, and of
    // equally near bases the first in the list stays.
    float nearestDistance = kMainBaseReach;
    for (const std::unique_ptr<Base>& base : map.bases) {
        const float distance = straightDistance(start, base->location);
        if (distance < nearestDistance) {
            nearest = base.get();
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool townHallFits(const MapAnalysis& map, int centrePx, int centrePy, int layer) {
    for (int y = centrePy - kHalfHall; y <= centrePy + kHalfHall; ++y) {
        for (int x = centrePx - kHalfHall; x <= centrePx + kHalfHall; ++x) {
            if (!map.insidePlayable(x, y) || !map.isOpenCell(x, y, layer)) return false;
        }
    }
    return true;
}

void findTownHallSpots(MapAnalysis& map) {
    const std::vector<Offset> offsets = ringOffsets();
    for (std::size_t i = 0; i < map.bases.size(); ++i) {
        Base& base = *map.bases[i];
        // Both are cleared so that a base left without a spot keeps nothing from an earlier run.
        base.townHall.reset();
        base.blockedBy.reset();
        if (const StartLocation* start = startLocationOwning(map, base)) {
            placeAtStartLocation(map, base, *start);
            continue;
        }
        if (!placeByRule(map, base, offsets)) {
            logWarning("Base %zu at (%.1f, %.1f) has no legal town-hall spot.\n", i + 1,
                       static_cast<double>(base.location.x), static_cast<double>(base.location.y));
        }
    }
}

}  // namespace mapvane_internal
