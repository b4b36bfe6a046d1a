// A wall of buildings: where a player places production and supply buildings to
// close a passage, as footprints on Buildable.
#pragma once

#include <string>
#include <vector>

#include "model/map_point.h"

struct WallBuilding {
    int size = 0;     // footprint side in cells: 3 (production) or 2 (supply, pylon)
    MapPoint centre;  // a cell centre for size 3, a vertex for size 2
};

struct Wall {
    bool found = false;  // false: no such wall exists there; the rest is empty
    std::vector<WallBuilding> buildings;
    bool closed = false;  // checked over the whole map: no ground path past it
    bool hasGap = false;  // a wall left open by one cell on purpose (the natural's)
    MapPoint gap;         // that cell's centre
    std::string reason;   // main-ramp wall not found: why, in a few words; else empty
};
