// The passability layers as the terrain alone makes them: every playable cell open,
// then closed where the terrain steps between cliff levels.
//
// The terrain is judged in 2 x 2 blocks of cells around each block's centre vertex,
// compared with the block's four outer corners: a step of one level blocks ground
// movement and building but not cliff-walking; a step of two or more, or a corner at
// level 0, blocks cliff-walking too; a centre at level 0 blocks the whole block. A
// centre above three corners and level with the fourth blocks ground movement and
// building on all four cells.
// With an odd width or height the last column or row belongs to no block and stays
// blocked on every layer.
#pragma once

#include "model/map_analysis.h"

namespace mapvane_internal {

// Allocates pathing (all blocked), zeroes passableCount and applies the block rules.
// Needs the MapInfo sizes and cliffLevels.
void buildCliffLayers(MapAnalysis& map);

}  // namespace mapvane_internal
