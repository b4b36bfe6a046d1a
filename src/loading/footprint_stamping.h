// Stamps object footprints into the passability layers: block-pathing fills first,
// then every pending stamp request in order. Empties both pending lists.
//
// An object whose type footprints.txt names is stamped by footprints.txt alone, one
// kind after the other. Any other is stamped once by the game's data, as
// object_stamping.h says.
#pragma once

#include "loading/game_data.h"
#include "loading/placed_objects.h"
#include "model/map_analysis.h"
#include "model/map_point.h"

namespace mapvane_internal {

void stampFootprints(MapAnalysis& map, PendingStamps& pending, const GameData* gameData = nullptr);

// Blocks, on all seven layers, the 4-connected region of cells open on layer 0 that
// holds the seed, then every pocket of open ground lying wholly on the seed's cliff
// level (the vertices of that level 8-connected to the vertex nearest the seed). A seed
// outside the playable area fills from the nearest playable cell and vertex, as the
// game does; a seed on a closed cell closes only the pockets.
void fillBlockPathing(MapAnalysis& map, const MapPoint& seed);

// Applies the footprint of one request, if the map's settings define one for its kind
// and type.
// An odd coordinate count or a kind without an effect is an analysis fault.
void stamp(MapAnalysis& map, const StampRequest& request);

}  // namespace mapvane_internal
