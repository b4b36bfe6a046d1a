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

namespace mapvane_internal {

enum class FootprintKind { Doodad, Unit, Destruct, Resource, NoBuildMain, NoBuild, Losb };

// The kind of a footprints.txt name; false when it is none of the above.
bool footprintKindOf(const std::string& name, FootprintKind& kind);

// Applies the kind's effect to the cell.
void applyFootprintKind(MapAnalysis& map, FootprintKind kind, const MapPoint& cell);

}  // namespace mapvane_internal
