// The ground distance from every start location to every playable cell, for the
// window's read-out of the cell under the pointer: one full Ground search per start
// location, run once per map with the analysis, then kept as plain grids
// (StartDistanceGrid, model/map_figures.h) so that reading a cell is a lookup.
#pragma once

#include <vector>

#include "model/map_figures.h"

namespace mapvane_internal {

struct PathSearch;

// One grid per start location, in the map's order. A start location on a cell
// blocked on Ground reaches nothing. Runs (or reuses) the passes' searches.
std::vector<StartDistanceGrid> startDistanceGrids(PathSearch& search);

}  // namespace mapvane_internal
