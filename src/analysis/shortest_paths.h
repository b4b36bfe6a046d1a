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
#pragma once

#include <vector>

#include "model/bounded_paths.h"
#include "model/map_point.h"
#include "model/node_heap.h"
#include "model/path_node.h"

struct MapAnalysis;

// The distance of a node that no path from the source reaches.
constexpr float unreachedDistance = 9000000.0f;

// The predecessor of the source and of the nodes it does not reach.
constexpr int kNoPredecessor = -1;

// One source's full run on one layer: 8 bytes per node of the layer.
struct SourcePaths {
    std::vector<float> distances;   // by node index; unreachedDistance where not reached
    std::vector<int> predecessors;  // by node index: the node before it on the chosen path
};

// One full run from the source over the layer's nodes, into paths (resized to the
// layer's node count). An analysis fault when the heap is not empty.
void computeShortestPaths(const MapAnalysis& map, const PathNode& source, int layer, NodeHeap& heap,
                          SourcePaths& paths);

// A run from the source that stops at the first key at or above radius (> 0).
void computeBoundedPaths(const MapAnalysis& map, const PathNode& source, int layer, float radius,
                         BoundedPaths& run);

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
