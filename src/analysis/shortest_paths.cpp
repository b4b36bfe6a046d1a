#include "analysis/shortest_paths.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <queue>
#include <utility>

#include "analysis/path_graph.h"
#include "model/log.h"
#include "model/map_analysis.h"
#include "model/node_heap.h"

namespace {

// Every node of the layer enters at unreachedDistance, then the source drops to 0.
void startSearch(MapAnalysis& map, PathNode& source, int layer) {
    if (map.searchHeap.count != 0) {
        fatalError("Priority Queue not empty when starting a new shortest paths calculation.\n");
    }
    heapFillEqualKeys(map.searchHeap, map.layerNodes[layer], unreachedDistance);
    heapDecreaseKey(map.searchHeap, &source, 0.0f);
}

// Relaxes the links of a node just extracted, in slot order; strict, so a node whose
// key equals a new candidate keeps its earlier predecessor.
template <typename Improved>
void relaxLinks(NodeHeap& heap, const PathNode& from, Improved improved) {
    for (int slot = 0; slot < kNeighbourSlots; ++slot) {
        PathNode* next = from.neighbours[slot];
        if (next == nullptr) continue;
        const float candidate = stepCost[slot] + from.key;
        if (next->key > candidate) {
            heapDecreaseKey(heap, next, candidate);
            improved(*next);
        }
    }
}

template <typename T>
void sizeCache(std::vector<T>& cache, std::size_t nodeCount) {
    if (cache.size() != nodeCount) cache.resize(nodeCount);
}

// The bounded search settles nodes in rising distance like a full run, but queues
// only the nodes it reaches, so it costs in proportion to the area within the
// radius rather than to the whole layer. Its distances equal a full run's: a node's
// distance is the smallest (neighbour's distance + step) over the neighbours nearer
// than it, whatever order equal keys leave in, because float addition is monotonic
// and every step adds at least 1. Predecessors depend on that order and are not kept.
void runBoundedSearch(const MapAnalysis& map, const PathNode& source, int layer, float radius,
                      BoundedPaths& run) {
    const std::vector<PathNode*>& nodes = map.layerNodes[layer];
    std::vector<float> tentative(nodes.size(), unreachedDistance);
    std::vector<char> settled(nodes.size(), 0);
    using Entry = std::pair<float, int>;  // key, node index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    std::vector<std::pair<int, float>> finalised;
    tentative[static_cast<std::size_t>(source.index)] = 0.0f;
    queue.emplace(0.0f, source.index);
    while (!queue.empty() && queue.top().first < radius) {
        const auto [key, index] = queue.top();
        queue.pop();
        // A node queued again with a lower key leaves its older entries behind.
        if (settled[static_cast<std::size_t>(index)]) continue;
        settled[static_cast<std::size_t>(index)] = 1;
        finalised.emplace_back(index, key);
        const PathNode& node = *nodes[static_cast<std::size_t>(index)];
        for (int slot = 0; slot < kNeighbourSlots; ++slot) {
            const PathNode* next = node.neighbours[slot];
            if (next == nullptr) continue;
            const float candidate = stepCost[slot] + key;
            float& best = tentative[static_cast<std::size_t>(next->index)];
            if (best > candidate) {
                best = candidate;
                queue.emplace(candidate, next->index);
            }
        }
    }
    std::sort(finalised.begin(), finalised.end());
    run.radius = radius;
    run.nodeIndices.resize(finalised.size());
    run.distances.resize(finalised.size());
    for (std::size_t i = 0; i < finalised.size(); ++i) {
        run.nodeIndices[i] = finalised[i].first;
        run.distances[i] = finalised[i].second;
    }
}

float boundedDistance(const BoundedPaths& run, int nodeIndex) {
    const auto found = std::lower_bound(run.nodeIndices.begin(), run.nodeIndices.end(), nodeIndex);
    if (found == run.nodeIndices.end() || *found != nodeIndex) return run.radius;
    return run.distances[static_cast<std::size_t>(found - run.nodeIndices.begin())];
}

}  // namespace

void computeShortestPaths(MapAnalysis& map, PathNode& source, int layer) {
    const std::vector<PathNode*>& nodes = map.layerNodes[layer];
    auto distances = std::make_unique<float[]>(nodes.size());
    auto predecessors = std::make_unique<PathNode*[]>(nodes.size());
    startSearch(map, source, layer);
    NodeHeap& heap = map.searchHeap;
    while (heap.count > 0) {
        PathNode* node = heapExtractMin(heap);
        distances[static_cast<std::size_t>(node->index)] = node->key;
        relaxLinks(heap, *node, [&](PathNode& improved) {
            predecessors[static_cast<std::size_t>(improved.index)] = node;
        });
    }
    sizeCache(map.distanceCache[layer], nodes.size());
    sizeCache(map.predecessorCache[layer], nodes.size());
    map.distanceCache[layer][static_cast<std::size_t>(source.index)] = std::move(distances);
    map.predecessorCache[layer][static_cast<std::size_t>(source.index)] = std::move(predecessors);
}

void ensureShortestPaths(MapAnalysis& map, PathNode& source, int layer) {
    if (source.pathsDone) return;
    computeShortestPaths(map, source, layer);
    source.pathsDone = true;
}

float pathDistance(MapAnalysis& map, PathNode& a, PathNode& b, int layer) {
    if (&a == &b) return 0.0f;
    ensureShortestPaths(map, a, layer);
    return map
        .distanceCache[layer][static_cast<std::size_t>(a.index)][static_cast<std::size_t>(b.index)];
}

float pathDistanceWithin(MapAnalysis& map, PathNode& a, PathNode& b, int layer, float radius) {
    if (&a == &b) return 0.0f;
    if (a.pathsDone || !(radius < unreachedDistance)) return pathDistance(map, a, b, layer);
    if (!(radius > 0.0f)) return radius;  // every other node is farther than 0
    std::vector<BoundedPaths>& runs = map.boundedCache[layer];
    sizeCache(runs, map.layerNodes[layer].size());
    BoundedPaths& run = runs[static_cast<std::size_t>(a.index)];
    if (run.radius < radius) runBoundedSearch(map, a, layer, radius, run);
    return boundedDistance(run, b.index);
}

PathNode* pathPredecessor(MapAnalysis& map, PathNode& source, const PathNode& node, int layer) {
    ensureShortestPaths(map, source, layer);
    return map.predecessorCache[layer][static_cast<std::size_t>(source.index)]
                               [static_cast<std::size_t>(node.index)];
}

float extractPath(MapAnalysis& map, PathNode* from, PathNode* to, int layer,
                  std::vector<MapPoint>& points) {
    if (from == nullptr || to == nullptr) return unreachedDistance;
    if (from == to) return 0.0f;
    const float distance = pathDistance(map, *from, *to, layer);
    for (PathNode* step = pathPredecessor(map, *from, *to, layer); step != nullptr;
         step = pathPredecessor(map, *from, *step, layer)) {
        points.push_back(step->location);
        if (step == from) break;
    }
    return distance;
}
