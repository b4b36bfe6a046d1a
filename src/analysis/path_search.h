// The searches of the analysis passes over one map's path graphs: every source's
// full run and every bounded run is kept for the object's life, so each pass that
// asks again for a source it or an earlier pass searched from reuses that run.
// The passes share one PathSearch (job/analysis_passes.h), dropped after them.
//
// A question about distances alone (walkDistance, distancesFrom) is answered from the
// source's full run when one is kept, and otherwise from its distances-only run,
// taken on only as far as the question needs: a figure that draws no path makes no
// full run.
//
// A route (extractPath) takes the source's run only until the route's end is settled,
// and the same source's next route goes on from there: each layer keeps the state of
// its last such run in a heap of its own. A run left short when its layer's heap
// is taken by another source starts again, in full, if it is asked for more; every
// run gives the same distances and predecessors however it was taken.
//
// Memory: a full run holds 8 bytes per node of its layer (SourcePaths), a distances-
// only run 5 bytes per node and 4 per queued entry (DistanceRun), a bounded
// run 8 bytes per node it settled; each layer searched adds 8 bytes per node for
// the index of full runs, 56 for that of bounded runs and 8 for that of distances-
// only runs, and a heap of its own of 8 bytes per node plus a slot array of 8 bytes
// per slot (at most twice the nodes plus ten). Nothing is dropped before the object (the
// passes make 8 to 20 full or route runs, 3 to 10 distances-only ones and about 60
// bounded ones on a ladder map): a caller that asks for many distinct sources wants
// PathQueries (path_queries.h) instead.
//
// It reads the graph only, through the map it was made for; the graph must be
// built before the first search and not rebuilt while the object lives.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "analysis/shortest_paths.h"
#include "model/bounded_paths.h"
#include "model/distance_run.h"
#include "model/node_heap.h"
#include "model/path_layer.h"
#include "model/path_node.h"

namespace mapvane_internal {

struct MapAnalysis;

struct PathSearch {
    explicit PathSearch(const MapAnalysis& searched) : map(searched) {}
    PathSearch(const PathSearch&) = delete;
    PathSearch& operator=(const PathSearch&) = delete;

    const MapAnalysis& map;
    // Per layer, by source node index: the full run from that source; null until run.
    std::array<std::vector<std::unique_ptr<SourcePaths>>, kLayerCount> fullRuns;
    // Per layer, by source node index: the search stopped at a radius; apart from the
    // full runs, so a later full request still runs in full.
    std::array<std::vector<BoundedPaths>, kLayerCount> boundedRuns;
    // Per layer, by source node index: the distances-only run; null until asked for.
    std::array<std::vector<std::unique_ptr<DistanceRun>>, kLayerCount> distanceRuns;
    // Per layer: the heap of the run from pendingSource (a node index, kNoNode for
    // none), which is still going; empty when none is.
    std::array<NodeHeap, kLayerCount> heaps;
    std::array<int, kLayerCount> pendingSource = {kNoNode, kNoNode, kNoNode, kNoNode,
                                                  kNoNode, kNoNode, kNoNode};
};

// The source's full run, run now (or taken to its end) unless it has run already.
// The reference stays valid for the search's life.
const SourcePaths& ensureShortestPaths(PathSearch& search, const PathNode& source, int layer);

// The source's run taken at least until `target` is settled. The reference stays
// valid for the search's life; the run may go on later.
const SourcePaths& ensurePathsTo(PathSearch& search, const PathNode& source, const PathNode& target,
                                 int layer);

// Whether the source's full run is kept (taken to its end).
bool hasShortestPaths(const PathSearch& search, const PathNode& source, int layer);

// 0.0 for the same node; otherwise the distance from a (the run's source) to b.
float pathDistance(PathSearch& search, const PathNode& a, const PathNode& b, int layer);

// The same distance without making a full run: read from a's full run when kept,
// else from a's distances-only run, taken on only as far as b. unreachedDistance
// when either node is null.
float walkDistance(PathSearch& search, const PathNode* a, const PathNode* b, int layer);

// Every node's distance from the source, by node index: the full run's when kept,
// else the distances-only run's, taken to its end. The reference stays valid until
// the next call for this search.
const std::vector<float>& distancesFrom(PathSearch& search, const PathNode& source, int layer);

// Exactly pathDistance(a, b) whenever that is below radius; otherwise some value of
// at least radius. Runs a search from a that stops at radius, kept apart from the
// full runs, unless a's full run is kept already.
float pathDistanceWithin(PathSearch& search, const PathNode& a, const PathNode& b, int layer,
                         float radius);

// The node before node on the chosen shortest path from source; null for the source
// itself and for nodes it does not reach. Ensures the source's run first.
PathNode* pathPredecessor(PathSearch& search, const PathNode& source, const PathNode& node,
                          int layer);

// The path between two nodes: appends the locations from the node before `to` back
// to `from` (the last entry), and returns the distance. 0.0 and nothing appended when
// both are one node; unreachedDistance and nothing appended when either is null or
// `to` is not reached. Takes from's run only as far as `to` (ensurePathsTo).
float extractPath(PathSearch& search, const PathNode* from, const PathNode* to, int layer,
                  std::vector<MapPoint>& points);

}  // namespace mapvane_internal
