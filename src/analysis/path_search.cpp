/*
 * Answers distance and route questions by choosing the cheapest search that suffices and keeping
 * it in the PathSearch passed in. Full and route questions meet in runUntil, which starts, resumes
 * or restarts a source's run on its layer's heap. Distance-only and radius-limited questions first
 * check for a completed full run and otherwise use tables of their own, so they never disturb a
 * pending route run.
 */
#include "analysis/path_search.h"

#include <cstddef>

#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// The table is sized on the first question about a layer and then keeps its size, as the node
// count is fixed while the search lives. That matters for bounded runs, which sit in the table by
// value and would move on a resize; the other two kinds are held by pointer.
template <typename T>
T& entryFor(std::vector<T>& runs, const MapAnalysis& map, const PathNode& source, int layer) {
    const std::size_t nodeCount = map.layerNodes[layer].size();
    if (runs.size() != nodeCount) runs.resize(nodeCount);
    return runs[static_cast<std::size_t>(source.index)];
}

// The source's distances-only run, started now unless it has started already.
DistanceRun& distanceRunFrom(PathSearch& search, const PathNode& source, int layer) {
    std::unique_ptr<DistanceRun>& run =
        entryFor(search.distanceRuns[layer], search.map, source, layer);
    if (!run) {
        // Built aside and stored only once started: if starting throws, the slot stays null and
        // the next call begins afresh.
        auto started = std::make_unique<DistanceRun>();
        startDistanceRun(search.map, source, layer, *started);
        run = std::move(started);
    }
    return *run;
}

// Takes the source's run on until `target` is settled (kNoNode: to its end): on from
// where it stopped while the layer's heap still holds it. A run left short by
// another starts again and goes to its end, so that what a run has settled stays
// settled; the heap's pending run, if any, keeps what it settled.
const SourcePaths& runUntil(PathSearch& search, const PathNode& source, int target, int layer) {
    std::unique_ptr<SourcePaths>& run = entryFor(search.fullRuns[layer], search.map, source, layer);
    if (!run) run = std::make_unique<SourcePaths>();
    if (run->complete || (target != kNoNode && isSettled(*run, target))) return *run;
    NodeHeap& heap = search.heaps[layer];
    if (search.pendingSource[layer] != source.index) {
        // Suppose source 4 stopped at node 9 and source 7 then took the heap. Asking source 4 for
        // an unsettled node 12 finds distances but no queue to resume, so the run restarts without
        // a target.
        if (!run->distances.empty()) target = kNoNode;
        // Drops what another source left queued, which would otherwise mix into this search.
        heap.count = 0;
        startShortestPaths(search.map, source, layer, heap, *run);
        search.pendingSource[layer] = source.index;
    }
    continueShortestPaths(search.map, layer, target, heap, *run);
    // Once complete, the run needs no heap, and no later call may resume from it.
    if (run->complete) search.pendingSource[layer] = kNoNode;
    return *run;
}

}  // namespace

const SourcePaths& ensureShortestPaths(PathSearch& search, const PathNode& source, int layer) {
    return runUntil(search, source, kNoNode, layer);
}

const SourcePaths& ensurePathsTo(PathSearch& search, const PathNode& source, const PathNode& target,
                                 int layer) {
    return runUntil(search, source, target.index, layer);
}

bool hasShortestPaths(const PathSearch& search, const PathNode& source, int layer) {
    const auto& runs = search.fullRuns[layer];
    const std::size_t index = static_cast<std::size_t>(source.index);
    // The size test comes first because the layer's table is empty until its first full or route
    // question.
    return index < runs.size() && runs[index] != nullptr && runs[index]->complete;
}

float pathDistance(PathSearch& search, const PathNode& a, const PathNode& b, int layer) {
    if (&a == &b) return 0.0f;
    return ensureShortestPaths(search, a, layer).distances[static_cast<std::size_t>(b.index)];
}

float walkDistance(PathSearch& search, const PathNode* a, const PathNode* b, int layer) {
    if (a == nullptr || b == nullptr) return unreachedDistance;
    if (a == b) return 0.0f;
    if (hasShortestPaths(search, *a, layer)) return pathDistance(search, *a, *b, layer);
    return settleUntil(search.map, layer, b->index, distanceRunFrom(search, *a, layer));
}

const std::vector<float>& distancesFrom(PathSearch& search, const PathNode& source, int layer) {
    if (hasShortestPaths(search, source, layer)) {
        return ensureShortestPaths(search, source, layer).distances;
    }
    DistanceRun& run = distanceRunFrom(search, source, layer);
    settleAll(search.map, layer, run);
    return run.distances;
}

float pathDistanceWithin(PathSearch& search, const PathNode& a, const PathNode& b, int layer,
                         float radius) {
    if (&a == &b) return 0.0f;
    // Written as a negation so that a NaN radius also takes the full run, as does one no smaller
    // than unreachedDistance.
    if (hasShortestPaths(search, a, layer) || !(radius < unreachedDistance)) {
        return pathDistance(search, a, b, layer);
    }
    if (!(radius > 0.0f)) return radius;  // every other node is farther than 0
    BoundedPaths& run = entryFor(search.boundedRuns[layer], search.map, a, layer);
    // A run kept for radius 10 also answers a question with radius 6, while one with radius 15
    // searches again into the same entry.
    if (run.radius < radius) computeBoundedPaths(search.map, a, layer, radius, run);
    return boundedDistance(run, b.index);
}

PathNode* pathPredecessor(PathSearch& search, const PathNode& source, const PathNode& node,
                          int layer) {
    return predecessorIn(search.map, ensureShortestPaths(search, source, layer), node, layer);
}

float extractPath(PathSearch& search, const PathNode* from, const PathNode* to, int layer,
                  std::vector<MapPoint>& points) {
    if (from == nullptr || to == nullptr) return unreachedDistance;
    if (from == to) return 0.0f;
    return walkBack(search.map, ensurePathsTo(search, *from, *to, layer), *from, *to, layer,
                    points);
}

}  // namespace mapvane_internal
