// Single-source shortest paths over one layer's path graph: Dijkstra's method on
// the indexed heap. These functions only read the graph; a run's keys and heap
// slots live in the caller's heap and its results in the caller's records, so the
// caches that keep them (path_search.h for the passes, path_queries.h for the
// interactive queries) decide how long they live.
//
// Exactness: float sums, strict comparisons and the heap's tie order decide every
// predecessor, so paths are identical to the straightforward algorithm. A bounded
// query settles nodes in the same rising order of distance, queueing only those it
// reaches, and stops once the settled key reaches the radius; every node settled
// before the stop has the same distance it gets in a full run. Bounded results
// keep no predecessors.
//
// A distances-only run (Dial's buckets, model/distance_run.h) settles nodes in rising
// buckets of whole distance units rather than one by one, in another order among
// near keys, and gives every node it settles the same float distance: a node's
// distance is the smallest (neighbour's distance + step) over its neighbours, and no
// step is shorter than one unit, so no node of a bucket can lower another of it.
// It keeps no predecessors, since those depend on the heap's order of equal keys.
#pragma once

#include <vector>

#include "model/bounded_paths.h"
#include "model/distance_run.h"
#include "model/map_point.h"
#include "model/node_heap.h"
#include "model/path_node.h"

namespace mapvane_internal {

struct MapAnalysis;

// The distance of a node that no path from the source reaches.
constexpr float unreachedDistance = 9000000.0f;

// The predecessor of the source and of the nodes it does not reach.
constexpr int kNoPredecessor = -1;

// One source's run on one layer: 8 bytes per node of the layer. A run taken only as
// far as some targets holds the nodes it settled, a prefix of the full run's order,
// with their final distances and predecessors; its other nodes hold
// unreachedDistance until it goes on.
struct SourcePaths {
    std::vector<float> distances;   // by node index; unreachedDistance where not reached
    std::vector<int> predecessors;  // by node index: the node before it on the chosen path
    bool complete = false;          // every node settled
};

// One full run from the source over the layer's nodes, into paths (resized to the
// layer's node count). An analysis fault when the heap is not empty.
void computeShortestPaths(const MapAnalysis& map, const PathNode& source, int layer, NodeHeap& heap,
                          SourcePaths& paths);

// The same run in steps: started, then taken on until a node is settled; the heap
// holds the run's state between steps and serves no other run meanwhile. A run
// taken to its end in any steps equals computeShortestPaths. Fatal when the heap is
// not empty at the start.
void startShortestPaths(const MapAnalysis& map, const PathNode& source, int layer, NodeHeap& heap,
                        SourcePaths& paths);
// Extracts nodes until `nodeIndex` is settled (kNoNode: until none is left).
void continueShortestPaths(const MapAnalysis& map, int layer, int nodeIndex, NodeHeap& heap,
                           SourcePaths& paths);

// Whether the run has settled the node: its distance and predecessor are final.
// False for a run not started.
bool isSettled(const SourcePaths& paths, int nodeIndex);

// A run from the source that stops at the first key at or above radius (> 0).
void computeBoundedPaths(const MapAnalysis& map, const PathNode& source, int layer, float radius,
                         BoundedPaths& run);

// Starts a distances-only run from the source: the source queued at 0, nothing
// settled yet. Reuses the run's arrays.
void startDistanceRun(const MapAnalysis& map, const PathNode& source, int layer, DistanceRun& run);

// Takes the run on until the node's distance is final, or to its end when the node
// is not reached (unreachedDistance), and returns that distance. Cost: the nodes
// nearer the source than the node, at most one bucket beyond, settled once each.
float settleUntil(const MapAnalysis& map, int layer, int nodeIndex, DistanceRun& run);

// Takes the run to its end: every node's distance final, as a full run's.
void settleAll(const MapAnalysis& map, int layer, DistanceRun& run);

// The node's distance in a bounded run; the run's radius where it was not settled.
float boundedDistance(const BoundedPaths& run, int nodeIndex);

// The node before node on the run's chosen path; null for the source and for nodes
// it does not reach.
PathNode* predecessorIn(const MapAnalysis& map, const SourcePaths& paths, const PathNode& node,
                        int layer);

// The path from the run's source `from` to `to`: appends the locations from the node
// before `to` back to `from` (the last entry), and returns the distance;
// unreachedDistance and nothing appended when `to` is not reached.
float walkBack(const MapAnalysis& map, const SourcePaths& paths, const PathNode& from,
               const PathNode& to, int layer, std::vector<MapPoint>& points);

}  // namespace mapvane_internal
