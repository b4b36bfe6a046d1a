// Resource clusters and bases: resources within a short walk of each other on
// GroundThroughResources form one base; every base gets entry nodes per layer
// through which walking distances to it are measured.
//
// Read in pass order: groupResources (with findBaseForResource), then
// findBaseEntryNodes; distanceToBase is the query later passes use.
#pragma once

#include "analysis/base.h"
#include "analysis/path_node.h"
#include "job/map_analysis.h"
#include "job/placed_objects.h"

// Walking distance on GroundThroughResources below which a resource joins a base.
constexpr float kBaseJoinDistance = 25.0f;
// How many cells each of the eight entry-node walks looks outwards.
constexpr int kEntryWalkSteps = 10;

// Forms map.bases from map.resources in list order and sums the grouped amounts.
void groupResources(MapAnalysis& map);

// False when the resource's cell is blocked on GroundThroughResources (warned).
// Otherwise true, with chosen set to the nearest base closer than 25.0 by path,
// the earliest on ties, or null when the resource starts a new base.
bool findBaseForResource(MapAnalysis& map, const Resource& resource, Base*& chosen);

// Fills entryNodes of every base on every layer: the node at its location, or
// else the first node met within ten cells in each of eight directions.
void findBaseEntryNodes(MapAnalysis& map);

// Shortest walk on the layer from `from` to the nearest entry node plus that
// node's offset; unreachedDistance when the base has no reachable entry node.
float distanceToBase(MapAnalysis& map, PathNode& from, const Base& base, int layer);
