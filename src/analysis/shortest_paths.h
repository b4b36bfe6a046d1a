// Single-source shortest paths over one layer's path graph: Dijkstra's method on
// the indexed heap, run on demand at most once per source and cached for the life
// of the map.
//
// Exactness: float sums, strict comparisons and the heap's tie order decide every
// predecessor, so paths are identical to the straightforward algorithm. A bounded
// query settles nodes in the same rising order of distance, queueing only those it
// reaches, and stops once the settled key reaches the radius; every node settled
// before the stop has the same distance it gets in a full run. Bounded results
// keep no predecessors and are kept apart from the full caches.
#pragma once

#include <vector>

#include "model/map_point.h"
#include "model/path_node.h"

struct MapAnalysis;

// The distance of a node that no path from the source reaches.
constexpr float unreachedDistance = 9000000.0f;

// One full run from the source; stores its distances and predecessors in the
// layer's caches under the source's index. Fatal when the heap is not empty.
void computeShortestPaths(MapAnalysis& map, PathNode& source, int layer);

// Runs computeShortestPaths unless the source's paths are cached already.
void ensureShortestPaths(MapAnalysis& map, PathNode& source, int layer);

// 0.0 for the same node; otherwise the cached distance from a (the run's source) to b.
float pathDistance(MapAnalysis& map, PathNode& a, PathNode& b, int layer);

// Exactly pathDistance(a, b) whenever that is below radius; otherwise some value of
// at least radius. Runs a search from a that stops at radius, kept apart from the
// full caches, unless a's full run is cached already.
float pathDistanceWithin(MapAnalysis& map, PathNode& a, PathNode& b, int layer, float radius);

// The node before node on the chosen shortest path from source; null for the source
// itself and for nodes it does not reach. Ensures the source's run first.
PathNode* pathPredecessor(MapAnalysis& map, PathNode& source, const PathNode& node, int layer);

// The path between two nodes: appends the locations from the node before `to` back
// to `from` (the last entry), and returns the distance. 0.0 and nothing appended when
// both are one node; unreachedDistance and nothing appended when either is null or
// `to` is not reached.
float extractPath(MapAnalysis& map, PathNode* from, PathNode* to, int layer,
                  std::vector<MapPoint>& points);
