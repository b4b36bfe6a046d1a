// Resource clusters and bases: resources within a short walk of each other on
// GroundThroughResources form one base; every base gets entry nodes per layer
// through which walking distances to it are measured.
//
// Read in pass order: groupResources, then findBaseEntryNodes; distanceToBase is
// the query later passes use. To change which resources belong together, look at
// kResourceLinkDistance and the wall amount "mineralWallMaxAmount".
#pragma once

#include "model/base.h"
#include "model/map_analysis.h"
#include "model/path_node.h"
#include "model/placed_objects.h"

namespace mapvane_internal {

struct PathSearch;

// Walking distance on GroundThroughResources below which two resources are linked
// into one base. Within a base of the shared ladder maps no resource is more than 6
// path units from its nearest partner; resources of different bases are at least 19
// apart there, and 13 on a small map with two bases back to back. The link lies
// between the two.
constexpr float kResourceLinkDistance = 10.0f;
// How many cells each of the eight entry-node walks looks outwards.
constexpr int kEntryWalkSteps = 10;

// A mineral wall: a field with less than wallMaxAmount minerals, placed to block a
// path until mined out rather than to be mined from a base. Geysers are never walls.
bool isMineralWall(const Resource& resource, float wallMaxAmount);

// Forms map.bases from map.resources and sums the grouped amounts into the totals.
// Walls and resources whose cell is blocked on GroundThroughResources (warned) join
// no base. The result does not depend on the order of map.resources: see the rule
// in the implementation.
void groupResources(MapAnalysis& map, PathSearch& search);

// Fills entryNodes of every base on every layer: the node at its location, or
// else the first node met within ten cells in each of eight directions.
void findBaseEntryNodes(MapAnalysis& map);

// Shortest walk on the layer from `from` to the nearest entry node plus that
// node's offset; unreachedDistance when the base has no reachable entry node.
float distanceToBase(PathSearch& search, const PathNode& from, const Base& base, int layer);

}  // namespace mapvane_internal
