#include "analysis/bases.h"

#include <memory>

#include "analysis/path_graph.h"
#include "analysis/shortest_paths.h"
#include "analysis/straight_distance.h"
#include "job/log.h"

namespace {

void addToTotals(MapAnalysis& map, const Resource& resource) {
    switch (resource.kind) {
        case MineralField:
        case RichMineralField:
            map.totalMinerals += resource.amount;
            break;
        case VespeneGeyser:
        case RichVespeneGeyser:
            map.totalGas += resource.amount;
            break;
        default:
            // No newline: the error footer follows on the same line.
            fatalError("A placed resource has an unknown type!");
    }
}

// The location is the mean of the resources' map positions, summed in list order.
void recomputeLocation(Base& base) {
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (const Resource* resource : base.resourceList) {
        sumX += resource->x;
        sumY += resource->y;
    }
    const float count = static_cast<float>(base.resourceList.size());
    base.location = fromMapPosition(sumX / count, sumY / count);
}

void startBase(MapAnalysis& map, Resource& resource) {
    auto base = std::make_unique<Base>();
    base->location = static_cast<const MapPoint&>(resource);
    base->resourceList.push_back(&resource);
    addToTotals(map, resource);
    map.bases.push_back(std::move(base));
}

void joinBase(MapAnalysis& map, Base& base, Resource& resource) {
    base.resourceList.push_back(&resource);
    addToTotals(map, resource);
    recomputeLocation(base);
}

// The node a base is reached through on GroundThroughResources while grouping:
// its location's, else its first resource's. Missing both breaks an invariant.
PathNode& groupingNodeOf(const MapAnalysis& map, const Base& base) {
    PathNode* node = nodeAt(map, base.location, GroundThroughResources);
    if (node) return *node;
    if (base.resourceList.empty()) fatalError("A potential base with zero resources?\n");
    node = nodeAt(map, *base.resourceList.front(), GroundThroughResources);
    if (!node) fatalError("A resource without a valid location?\n");
    return *node;
}

struct Direction {
    int dx;
    int dy;
};

// Clockwise from east; the order only fixes which entry nodes are listed first.
constexpr Direction kEntryDirections[8] = {{+1, 0},  {+1, -1}, {0, -1}, {-1, -1},
                                           {-1, 0},  {-1, +1}, {0, +1}, {+1, +1}};

void addEntryNode(Base& base, int layer, PathNode& node) {
    base.entryNodes[layer].emplace_back(&node, straightDistance(base.location, node.location));
}

// First node within the walk's reach in one direction from the base's cell, or null.
PathNode* firstNodeAlong(const MapAnalysis& map, const Base& base, int layer, Direction step) {
    for (int distance = 1; distance <= kEntryWalkSteps; ++distance) {
        const int px = base.location.playableCellX + step.dx * distance;
        const int py = base.location.playableCellY + step.dy * distance;
        if (PathNode* node = nodeAt(map, fromPlayableCell(px, py), layer)) return node;
    }
    return nullptr;
}

void findLayerEntryNodes(const MapAnalysis& map, Base& base, int layer) {
    if (PathNode* node = nodeAt(map, base.location, layer)) {
        addEntryNode(base, layer, *node);
        return;
    }
    for (const Direction& step : kEntryDirections) {
        if (PathNode* node = firstNodeAlong(map, base, layer, step)) addEntryNode(base, layer, *node);
    }
    // A base walled in on one layer is unreachable there, not a broken invariant:
    // distanceToBase then answers unreachedDistance for that layer.
    if (base.entryNodes[layer].empty()) {
        logError("Cannot find any pathable cells near base for path type %d.\n", layer);
    }
}

}  // namespace

void groupResources(MapAnalysis& map) {
    for (const std::unique_ptr<Resource>& resource : map.resources) {
        Base* chosen = nullptr;
        if (!findBaseForResource(map, *resource, chosen)) continue;
        if (chosen) {
            joinBase(map, *chosen, *resource);
        } else {
            startBase(map, *resource);
        }
    }
}

bool findBaseForResource(MapAnalysis& map, const Resource& resource, Base*& chosen) {
    chosen = nullptr;
    PathNode* resourceNode = nodeAt(map, resource, GroundThroughResources);
    if (!resourceNode) {
        logWarning("Resource at %f, %f is in an unpathable cell.\n", static_cast<double>(resource.x),
                   static_cast<double>(resource.y));
        return false;
    }
    float best = unreachedDistance;
    for (const std::unique_ptr<Base>& base : map.bases) {
        PathNode& baseNode = groupingNodeOf(map, *base);
        // The resource's node is the source, so each resource cell costs at most one search.
        const float distance = pathDistanceWithin(map, *resourceNode, baseNode,
                                                  GroundThroughResources, kBaseJoinDistance);
        if (best > distance && distance < kBaseJoinDistance) {
            chosen = base.get();
            best = distance;
        }
    }
    return true;
}

void findBaseEntryNodes(MapAnalysis& map) {
    for (const std::unique_ptr<Base>& base : map.bases) {
        for (int layer = 0; layer < kLayerCount; ++layer) findLayerEntryNodes(map, *base, layer);
    }
}

float distanceToBase(MapAnalysis& map, PathNode& from, const Base& base, int layer) {
    ensureShortestPaths(map, from, layer);
    float best = unreachedDistance;
    for (const auto& [entry, offset] : base.entryNodes[layer]) {
        // pathDistance answers 0.0 when the entry node is `from` itself.
        const float walk = pathDistance(map, from, *entry, layer);
        if (best > walk + offset) best = walk + offset;
    }
    return best;
}
