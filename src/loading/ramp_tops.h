// Ramp tops: the game's own placement grids never allow building on the first flat row
// at a ramp's upper end. The ramp walk reopens that row fully (it lies on the cliff's
// step, which the cliff rules had closed), so it is found as the cells the ramps made
// buildable, and closed for building again once the ramps are in.
#pragma once

#include <cstdint>
#include <vector>

#include "model/map_analysis.h"

namespace mapvane_internal {

// Layer Buildable of every playable cell, addressed like MapAnalysis::cellIndex.
std::vector<std::uint8_t> buildableCells(const MapAnalysis& map);

// Closes both building layers on the ramp tops: the cells buildable now that were not
// in buildableBeforeRamps (taken after the cliff rules, before the ramps), and the step
// cells (corners on more than one cliff level) within two cells of them that the cliff
// rules left buildable: the row runs over the ramp's shoulders too. Needs cliffLevels.
void blockRampTops(MapAnalysis& map, const std::vector<std::uint8_t>& buildableBeforeRamps);

}  // namespace mapvane_internal
