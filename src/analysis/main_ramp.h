// The main ramp of a start location, found from the terrain alone until the map's
// structure gives ramps of its own: the ramp is the run of open, unbuildable cells
// that the main choke lies in (ramps are walkable and unbuildable), its top the
// main-level cells beside it on the start location's side, its bottom the lower
// cells beside it.
#pragma once

#include <vector>

#include "model/map_analysis.h"
#include "model/map_point.h"
#include "model/placed_objects.h"

// How far from the main choke the ramp's cells are looked for, in cells.
constexpr int kRampSeedReach = 3;
constexpr int kRampReach = 10;

struct MainRamp {
    bool found = false;
    int mainLevel = 0;             // cliff level of the start location
    std::vector<int> cells;        // playable cell numbers (px + py * playableWidth)
    std::vector<int> topCells;     // main-level cells beside the ramp, on the main's side
    std::vector<int> bottomCells;  // cells beside the ramp below the main's level
    std::vector<char> mainSide;    // per playable cell: reached from the start location
                                   // on Ground without crossing the ramp
    MapPoint top;                  // mean of the top cells' centres
};

// Highest cliff level of the cell's four corners: a cell on a cliff's upper edge
// counts as the upper level.
int cellLevel(const MapAnalysis& map, int px, int py);

// Not found without a main choke or where no unbuildable open cell lies near it.
MainRamp findMainRamp(const MapAnalysis& map, const StartLocation& start);
