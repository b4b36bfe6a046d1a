#include "analysis/bases.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "analysis/straight_distance.h"
#include "config/configuration.h"
#include "model/log.h"

namespace mapvane_internal {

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
            analysisFault("A placed resource has an unknown type!");
    }
}

// The location is the mean of the resources' map positions, summed in list order.
void recomputeLocation(const MapFrame& frame, Base& base) {
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (const Resource* resource : base.resourceList) {
        sumX += resource->x;
        sumY += resource->y;
    }
    const float count = static_cast<float>(base.resourceList.size());
    base.location = fromMapPosition(frame, sumX / count, sumY / count);
}

// A resource that may belong to a base, with its cell on GroundThroughResources.
struct Candidate {
    Resource* resource;
    PathNode* node;
};

// Resources in a fixed order of their own: by map position, then kind and amount.
// Sorting by it makes every later step blind to the order of the Objects list.
bool placedBefore(const Resource& a, const Resource& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.amount < b.amount;
}

// Every resource of the list that is neither a wall nor on a blocked cell, sorted.
std::vector<Candidate> baseCandidates(const MapAnalysis& map, float wallMaxAmount) {
    std::vector<Candidate> candidates;
    for (const std::unique_ptr<Resource>& resource : map.resources) {
        if (isMineralWall(*resource, wallMaxAmount)) continue;
        PathNode* node = nodeAt(map, *resource, GroundThroughResources);
        if (!node) {
            logWarning("Resource at %f, %f is in an unpathable cell.\n",
                       static_cast<double>(resource->x), static_cast<double>(resource->y));
            continue;
        }
        candidates.push_back({resource.get(), node});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         return placedBefore(*a.resource, *b.resource);
                     });
    return candidates;
}

// Union-find over candidate positions; a set is named by its smallest member, so
// the sets come out in candidate order.
int rootOf(std::vector<int>& parent, int member) {
    while (parent[member] != member) {
        parent[member] = parent[parent[member]];
        member = parent[member];
    }
    return member;
}

void link(std::vector<int>& parent, int a, int b) {
    const int rootA = rootOf(parent, a);
    const int rootB = rootOf(parent, b);
    if (rootA < rootB) parent[rootB] = rootA;
    if (rootB < rootA) parent[rootA] = rootB;
}

// Every step of a path graph costs at least the cells it moves along either axis
// (1 straight, 1.41 diagonal, 2.24 for the knight's moves), so nodes this many
// cells apart along an axis are at least this far apart by any walk: never linked.
constexpr int kLinkReachCells = static_cast<int>(kResourceLinkDistance) + 1;

// Candidates that stand on distinct nodes (the first candidate of each node, in
// candidate order), gathered into square buckets of kLinkReachCells cells, so that
// every node a walk shorter than the link distance reaches lies in the bucket of
// its start or one of the eight around it.
struct CandidateBuckets {
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<int>> members;  // candidate positions, row by row

    const std::vector<int>* at(int column, int row) const {
        if (column < 0 || row < 0 || column >= columns || row >= rows) return nullptr;
        return &members[static_cast<std::size_t>(row * columns + column)];
    }
};

int bucketOf(int cell) { return cell / kLinkReachCells; }

CandidateBuckets bucketsOf(const MapAnalysis& map, const std::vector<Candidate>& candidates,
                           const std::vector<int>& places) {
    CandidateBuckets buckets;
    buckets.columns = bucketOf(map.playableWidth) + 1;
    buckets.rows = bucketOf(map.playableHeight) + 1;
    buckets.members.resize(static_cast<std::size_t>(buckets.columns * buckets.rows));
    for (const int place : places) {
        const MapPoint& cell = candidates[static_cast<std::size_t>(place)].node->location;
        const std::size_t bucket = static_cast<std::size_t>(
            bucketOf(cell.playableCellY) * buckets.columns + bucketOf(cell.playableCellX));
        buckets.members[bucket].push_back(place);
    }
    return buckets;
}

bool withinReach(const PathNode& a, const PathNode& b) {
    return std::abs(a.location.playableCellX - b.location.playableCellX) < kLinkReachCells &&
           std::abs(a.location.playableCellY - b.location.playableCellY) < kLinkReachCells;
}

// Two candidates are linked when the walk from either one to the other is shorter
// than the link distance. Asking both ways keeps the links symmetric even where the
// float sums of the two directions differ in their last bit. Candidates on one node
// are linked at once (their walk is 0); of the others only nodes within reach of
// each other are asked, so the cost grows with the candidates, not their square.
std::vector<int> linkNearCandidates(const MapAnalysis& map, PathSearch& search,
                                    const std::vector<Candidate>& candidates) {
    const int count = static_cast<int>(candidates.size());
    std::vector<int> parent(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) parent[static_cast<std::size_t>(i)] = i;
    std::vector<int> firstOnNode(map.layerNodes[GroundThroughResources].size(), -1);
    std::vector<int> places;
    for (int i = 0; i < count; ++i) {
        const PathNode& node = *candidates[static_cast<std::size_t>(i)].node;
        int& first = firstOnNode[static_cast<std::size_t>(node.index)];
        if (first < 0) {
            first = i;
            places.push_back(i);
        } else {
            link(parent, first, i);
        }
    }
    const CandidateBuckets buckets = bucketsOf(map, candidates, places);
    for (const int from : places) {
        PathNode& start = *candidates[static_cast<std::size_t>(from)].node;
        const int column = bucketOf(start.location.playableCellX);
        const int row = bucketOf(start.location.playableCellY);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const std::vector<int>* near = buckets.at(column + dx, row + dy);
                if (!near) continue;
                for (const int to : *near) {
                    PathNode& end = *candidates[static_cast<std::size_t>(to)].node;
                    // A pair already joined through others needs no walk of its own.
                    if (!withinReach(start, end) || rootOf(parent, from) == rootOf(parent, to)) {
                        continue;
                    }
                    // The search from each candidate stops at the link distance and is run once.
                    const float walk = pathDistanceWithin(
                        search, start, end, GroundThroughResources, kResourceLinkDistance);
                    if (walk < kResourceLinkDistance) link(parent, from, to);
                }
            }
        }
    }
    return parent;
}

// The location is the mean of the resources' map positions, summed in list order;
// a base of one resource stands on that resource's own point.
void placeBase(const MapFrame& frame, Base& base) {
    if (base.resourceList.size() == 1) {
        base.location = static_cast<const MapPoint&>(*base.resourceList.front());
    } else {
        recomputeLocation(frame, base);
    }
}

// West to east by location, south to north where two share a column position; the
// first resources decide between bases at one location.
bool baseBefore(const std::unique_ptr<Base>& a, const std::unique_ptr<Base>& b) {
    if (a->location.x != b->location.x) return a->location.x < b->location.x;
    if (a->location.y != b->location.y) return a->location.y < b->location.y;
    return placedBefore(*a->resourceList.front(), *b->resourceList.front());
}

struct Direction {
    int dx;
    int dy;
};

// Clockwise from east; the order only fixes which entry nodes are listed first.
constexpr Direction kEntryDirections[8] = {{+1, 0}, {+1, -1}, {0, -1}, {-1, -1},
                                           {-1, 0}, {-1, +1}, {0, +1}, {+1, +1}};

void addEntryNode(Base& base, int layer, PathNode& node) {
    base.entryNodes[layer].emplace_back(&node, straightDistance(base.location, node.location));
}

// First node within the walk's reach in one direction from the base's cell, or null.
PathNode* firstNodeAlong(const MapAnalysis& map, const Base& base, int layer, Direction step) {
    for (int distance = 1; distance <= kEntryWalkSteps; ++distance) {
        const int px = base.location.playableCellX + step.dx * distance;
        const int py = base.location.playableCellY + step.dy * distance;
        if (PathNode* node = nodeAt(map, fromPlayableCell(map.frame, px, py), layer)) return node;
    }
    return nullptr;
}

void findLayerEntryNodes(const MapAnalysis& map, Base& base, int layer) {
    if (PathNode* node = nodeAt(map, base.location, layer)) {
        addEntryNode(base, layer, *node);
        return;
    }
    for (const Direction& step : kEntryDirections) {
        if (PathNode* node = firstNodeAlong(map, base, layer, step))
            addEntryNode(base, layer, *node);
    }
    // A base walled in on one layer is unreachable there, not a broken invariant:
    // distanceToBase then answers unreachedDistance for that layer.
    if (base.entryNodes[layer].empty()) {
        logError("Cannot find any pathable cells near base for path type %d.\n", layer);
    }
}

}  // namespace

bool isMineralWall(const Resource& resource, float wallMaxAmount) {
    const bool field = isMineralKind(resource.kind);
    return field && resource.amount < wallMaxAmount;
}

// The grouping rule: single-linkage clustering over the ground walk. Resources are
// linked when one is less than kResourceLinkDistance from the other by the shortest
// walk on GroundThroughResources, and a base is a set of resources joined by a chain
// of links: the connected components of the link graph. Links look only at the
// resources, never at a base that is still growing, so the same resources give the
// same bases in any list order. Each base lists its resources in placedBefore order
// and stands at their mean; the bases follow baseBefore, and the totals add the
// grouped amounts in that order too.
void groupResources(MapAnalysis& map, PathSearch& search) {
    const float wallMaxAmount = getFloatConstant(*map.settings, "mineralWallMaxAmount");
    const std::vector<Candidate> candidates = baseCandidates(map, wallMaxAmount);
    std::vector<int> parent = linkNearCandidates(map, search, candidates);
    std::vector<Base*> baseOfRoot(candidates.size(), nullptr);
    std::vector<std::unique_ptr<Base>> bases;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        const int root = rootOf(parent, i);
        if (!baseOfRoot[static_cast<std::size_t>(root)]) {
            bases.push_back(std::make_unique<Base>());
            baseOfRoot[static_cast<std::size_t>(root)] = bases.back().get();
        }
        baseOfRoot[static_cast<std::size_t>(root)]->resourceList.push_back(
            candidates[static_cast<std::size_t>(i)].resource);
    }
    for (const std::unique_ptr<Base>& base : bases) placeBase(map.frame, *base);
    std::sort(bases.begin(), bases.end(), baseBefore);
    for (std::unique_ptr<Base>& base : bases) {
        for (const Resource* resource : base->resourceList) addToTotals(map, *resource);
        map.bases.push_back(std::move(base));
    }
}

void findBaseEntryNodes(MapAnalysis& map) {
    for (const std::unique_ptr<Base>& base : map.bases) {
        for (int layer = 0; layer < kLayerCount; ++layer) findLayerEntryNodes(map, *base, layer);
    }
}

float distanceToBase(PathSearch& search, const PathNode& from, const Base& base, int layer) {
    ensureShortestPaths(search, from, layer);
    float best = unreachedDistance;
    for (const auto& [entry, offset] : base.entryNodes[layer]) {
        // pathDistance answers 0.0 when the entry node is `from` itself.
        const float walk = pathDistance(search, from, *entry, layer);
        if (best > walk + offset) best = walk + offset;
    }
    return best;
}

}  // namespace mapvane_internal
