// The main ramp of a start location as the wall search needs it: the open, unbuildable
// cells of the map structure's main ramp (buildings may stand on the rest), its top
// the main-level cells beside it on the start location's side, its bottom the lower
// cells beside it, and the cells the start location reaches without crossing it.
#pragma once

#include <vector>

#include "model/cell_flood.h"
#include "model/map_analysis.h"
#include "model/map_point.h"
#include "model/placed_objects.h"

namespace mapvane_internal {

struct MainRamp {
    bool found = false;
    int mainLevel = 0;             // cliff level of the start location
    std::vector<int> cells;        // playable cell numbers (px + py * playableWidth), unbuildable
    std::vector<int> topCells;     // main-level cells beside the ramp, on the main's side
    std::vector<int> bottomCells;  // cells beside the ramp below the main's level
    std::vector<char> mainSide;    // per playable cell: reached from the start location
                                   // on Ground without crossing the ramp
    MapPoint top;                  // mean of the top cells' centres
};

// Highest cliff level of the cell's four corners: a cell on a cliff's upper edge
// counts as the upper level.
int cellLevel(const MapAnalysis& map, int px, int py);

// Not found when the structure gives the start location no main ramp. `flood`: the
// fill's scratch, kept by a caller that fills again.
MainRamp findMainRamp(const MapAnalysis& map, const StartLocation& start);
MainRamp findMainRamp(const MapAnalysis& map, const StartLocation& start, CellFlood& flood);

}  // namespace mapvane_internal
