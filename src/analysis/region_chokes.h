// Every choke of the map: where two regions meet (regions.h), one choke per
// cluster of frontier cells of a pair of regions (cells within two of each other).
//
// Its geometry is the shortest crossing (passage_crossing.h) through the cluster's
// clearest cell on GroundNoDestructibles. It is a ramp when the cluster touches a
// ramp's cells, and closed by destructibles when, on Ground, no walk inside a disk
// around it leads from one of its regions to the other (rocks close it, the layer
// without destructibles leaves it open).
#pragma once

#include "analysis/regions.h"

namespace mapvane_internal {

struct MapAnalysis;

// Fills structure.chokes in the order of the pairs (first, second), then of their
// clusters' first frontier cell. Needs the regions and the ramps.
void findRegionChokes(MapAnalysis& map, const RegionGrowth& growth);

}  // namespace mapvane_internal
