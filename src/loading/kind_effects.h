// What one stamped cell of each footprint kind does to the seven layers, for the
// footprints of footprints.txt and of the game's data alike:
//   doodad, unit   close every layer;
//   destruct       closes the with-destructibles movement layers (Ground, CWalk,
//                  GroundThroughResources) and records a destructible cell; building
//                  stays allowed;
//   resource       closes every layer but GroundThroughResources, which it opens;
//   nobuildmain    closes TownHallBuildable;
//   nobuild        closes Buildable and TownHallBuildable;
//   losb           as nobuild, and records a sight-blocker cell.
#pragma once

#include <string>

#include "model/map_analysis.h"
#include "model/map_point.h"

// Whether the kind is one of the above.
bool isFootprintKind(const std::string& kind);

// Applies the kind's effect to the cell; a kind not above is a broken invariant.
void applyFootprintKind(MapAnalysis& map, const std::string& kind, const MapPoint& cell);
