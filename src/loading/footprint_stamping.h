// Stamps object footprints into the passability layers: block-pathing fills first,
// then every pending stamp request in order. Empties both pending lists.
#pragma once

#include "job/map_analysis.h"

void stampFootprints(MapAnalysis& map);
