#include "analysis/shortest_paths.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "analysis/path_graph.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// Every node of the layer enters at unreachedDistance, then the source drops to 0.
void startSearch(NodeHeap& heap, int nodeCount, const PathNode& source) {
    if (heap.count != 0) {
        analysisFault("Priority Queue not empty when starting a new shortest paths calculation.\n");
    }
    heapFillEqualKeys(heap, nodeCount, unreachedDistance);
    heapDecreaseKey(heap, source.index, 0.0f);
}

// The slots of the node's links in rising slot order, as a search relaxes them.
template <typename Visit>
void forEachLink(const LayerLinks& links, int node, Visit visit) {
    const PathNode& from = links.nodes[at(node)];
    const int cell = cellOf(links, from);
    for (unsigned bits = from.links; bits != 0; bits &= bits - 1) {
        const int slot = __builtin_ctz(bits);
        visit(slot, linkedIndex(links, cell, slot));
    }
}

// Relaxes the links of a node just extracted, in slot order; strict, so a node whose
// key equals a new candidate keeps its earlier predecessor.
void relaxLinks(NodeHeap& heap, const LayerLinks& links, int from, std::vector<int>& predecessors) {
    const float fromKey = heap.keys[at(from)];
    forEachLink(links, from, [&](int slot, int next) {
        const float candidate = stepCost[slot] + fromKey;
        if (heap.keys[at(next)] > candidate) {
            heapDecreaseKey(heap, next, candidate);
            predecessors[at(next)] = from;
        }
    });
}

// A node's key in [b, b + 1) belongs to bucket b, kept in the ring at b % 4.
std::size_t ringOf(float key) {
    return static_cast<std::size_t>(static_cast<int>(key) % kDistanceBuckets);
}

// Whether the node's distance is final: every bucket below the run's is emptied and
// settled nodes lower no key of their own bucket, so keys of the current one are final.
bool isFinal(const DistanceRun& run, int node) {
    return run.distances[at(node)] < static_cast<float>(run.bucket + 1);
}

void settleNode(const LayerLinks& links, int from, DistanceRun& run) {
    run.settled[at(from)] = 1;
    ++run.settledCount;
    const float fromKey = run.distances[at(from)];
    forEachLink(links, from, [&](int slot, int next) {
        const float candidate = stepCost[slot] + fromKey;
        if (run.distances[at(next)] > candidate) {
            run.distances[at(next)] = candidate;
            run.buckets[ringOf(candidate)].push_back(next);
            ++run.queued;
        }
    });
}

// The next queued entry, moving to the next bucket when this one is empty; kNoNode
// once nothing is queued. An entry left behind by a node queued again lower comes
// out too, after the node is settled.
int takeEntry(DistanceRun& run) {
    while (run.queued > 0) {
        std::vector<int>& entries = run.buckets[at(run.bucket % kDistanceBuckets)];
        if (run.nextEntry == entries.size()) {
            entries.clear();
            run.nextEntry = 0;
            ++run.bucket;
            continue;
        }
        --run.queued;
        return entries[run.nextEntry++];
    }
    return kNoNode;
}

// Settles the next node not yet settled; false once nothing is queued.
bool settleNext(const LayerLinks& links, DistanceRun& run) {
    for (int node = takeEntry(run); node != kNoNode; node = takeEntry(run)) {
        if (run.settled[at(node)]) continue;
        settleNode(links, node, run);
        return true;
    }
    return false;
}

}  // namespace

void computeShortestPaths(const MapAnalysis& map, const PathNode& source, int layer, NodeHeap& heap,
                          SourcePaths& paths) {
    startShortestPaths(map, source, layer, heap, paths);
    continueShortestPaths(map, layer, kNoNode, heap, paths);
}

void startShortestPaths(const MapAnalysis& map, const PathNode& source, int layer, NodeHeap& heap,
                        SourcePaths& paths) {
    const std::size_t nodeCount = map.nodeStorage[layer].size();
    paths.distances.assign(nodeCount, unreachedDistance);
    paths.predecessors.assign(nodeCount, kNoPredecessor);
    paths.complete = false;
    startSearch(heap, static_cast<int>(nodeCount), source);
}

// A node's distance is written when it is extracted, so a settled node is one whose
// heap slot is gone; the heap's keys of the others are tentative.
void continueShortestPaths(const MapAnalysis& map, int layer, int nodeIndex, NodeHeap& heap,
                           SourcePaths& paths) {
    const LayerLinks links = layerLinks(map, layer);
    while (heap.count > 0) {
        // An unreached node is settled last with the others; the run then goes to its end.
        if (nodeIndex != kNoNode && heap.slotOf[at(nodeIndex)] < 0 &&
            paths.distances[at(nodeIndex)] < unreachedDistance) {
            return;
        }
        const int node = heapExtractMin(heap);
        paths.distances[at(node)] = heap.keys[at(node)];
        relaxLinks(heap, links, node, paths.predecessors);
    }
    paths.complete = true;
}

bool isSettled(const SourcePaths& paths, int nodeIndex) {
    if (paths.complete) return true;
    return at(nodeIndex) < paths.distances.size() &&
           paths.distances[at(nodeIndex)] < unreachedDistance;
}

// The bounded search settles nodes in rising distance like a full run, but queues
// only the nodes it reaches, so it costs in proportion to the area within the
// radius rather than to the whole layer. It is a distances-only run (Dial's
// buckets) stopped at the bucket of the radius, whose entries at or above the
// radius are left queued: the nodes it settles are those nearer than the radius,
// with a full run's distances.
void computeBoundedPaths(const MapAnalysis& map, const PathNode& source, int layer, float radius,
                         BoundedPaths& run) {
    DistanceRun search;
    startDistanceRun(map, source, layer, search);
    const LayerLinks links = layerLinks(map, layer);
    std::vector<std::pair<int, float>> finalised;
    while (search.queued > 0 && static_cast<float>(search.bucket) < radius) {
        const int node = takeEntry(search);
        if (node == kNoNode || search.settled[at(node)]) continue;
        const float key = search.distances[at(node)];
        if (!(key < radius)) continue;
        settleNode(links, node, search);
        finalised.emplace_back(node, key);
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

void startDistanceRun(const MapAnalysis& map, const PathNode& source, int layer, DistanceRun& run) {
    const std::size_t nodeCount = map.nodeStorage[layer].size();
    run.source = source.index;
    run.distances.assign(nodeCount, unreachedDistance);
    run.settled.assign(nodeCount, 0);
    for (std::vector<int>& entries : run.buckets) entries.clear();
    run.bucket = 0;
    run.nextEntry = 0;
    run.settledCount = 0;
    run.distances[at(source.index)] = 0.0f;
    run.buckets[0].push_back(source.index);
    run.queued = 1;
}

float settleUntil(const MapAnalysis& map, int layer, int nodeIndex, DistanceRun& run) {
    const LayerLinks links = layerLinks(map, layer);
    while (!isFinal(run, nodeIndex) && settleNext(links, run)) {
    }
    return run.distances[at(nodeIndex)];
}

void settleAll(const MapAnalysis& map, int layer, DistanceRun& run) {
    const LayerLinks links = layerLinks(map, layer);
    while (settleNext(links, run)) {
    }
}

float boundedDistance(const BoundedPaths& run, int nodeIndex) {
    const auto found = std::lower_bound(run.nodeIndices.begin(), run.nodeIndices.end(), nodeIndex);
    if (found == run.nodeIndices.end() || *found != nodeIndex) return run.radius;
    return run.distances[static_cast<std::size_t>(found - run.nodeIndices.begin())];
}

PathNode* predecessorIn(const MapAnalysis& map, const SourcePaths& paths, const PathNode& node,
                        int layer) {
    const int before = paths.predecessors[at(node.index)];
    return before == kNoPredecessor ? nullptr : map.layerNodes[layer][at(before)];
}

float walkBack(const MapAnalysis& map, const SourcePaths& paths, const PathNode& from,
               const PathNode& to, int layer, std::vector<MapPoint>& points) {
    const float distance = paths.distances[at(to.index)];
    for (const PathNode* step = predecessorIn(map, paths, to, layer); step != nullptr;
         step = predecessorIn(map, paths, *step, layer)) {
        points.push_back(step->location);
        if (step == &from) break;
    }
    return distance;
}

}  // namespace mapvane_internal
