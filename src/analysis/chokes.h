// Main chokes: the narrow passage between each start location's main and the
// rest of the map, found on GroundThroughResources.
//
// For every other start location T the shortest path T -> S is walked back from
// S to its midpoint; the first node narrower than "chokeDetectionThreshold" (and
// the run of no-wider nodes right after it) gives T's candidate. S's main choke
// is the mean of the candidates' cell centres when they all lie within
// "chokeDetectionAgreement" of each other, else fromMapPosition(-1, -1).
#pragma once

#include "model/map_analysis.h"
#include "model/path_node.h"

namespace mapvane_internal {

struct PathSearch;

// The narrowest of four straight passages (horizontal, vertical, two diagonals)
// through the node's cell on GroundThroughResources: each is the sum of two rays
// cast to the centre of the first blocked or outside cell. A one-cell corridor is 2.0.
float passageWidth(const MapAnalysis& map, const PathNode& node);

// Sets mainChoke of every start location; runs after the base passes and openness.
void findMainChokes(MapAnalysis& map, PathSearch& search);

}  // namespace mapvane_internal
