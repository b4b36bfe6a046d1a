// A wall of buildings: where a player places production and supply buildings to
// close a passage, as footprints on Buildable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/map_point.h"

namespace mapvane_internal {

struct WallBuilding {
    int size = 0;     // footprint side in cells: 3 (production) or 2 (supply, pylon)
    MapPoint centre;  // a cell centre for size 3, a vertex for size 2
};

struct Wall {
    std::vector<WallBuilding> buildings;
    bool closed = false;          // checked over the whole map: no ground path past it
    std::optional<MapPoint> gap;  // the centre of a cell left open on purpose (the natural's)
};

// How a bounded search for a wall ended. NoneExists is a proof within the search's
// own terms: every covering of every candidate line (natural_wall.h) was checked
// and none closes; StoppedAtLimit leaves coverings unchecked.
enum class WallVerdict { NotSearched, Found, NoneExists, StoppedAtLimit };

struct WallSearch {
    WallVerdict verdict = WallVerdict::NotSearched;  // NotSearched: no natural with a hall spot
    int maxBuildings = 0;                            // buildings a wall of the search may have
    int candidateLines = 0;  // lines across the way out that buildings could cover
    int lines = 0;           // of them, lines whose coverings were searched
    int coverings = 0;       // complete coverings checked
};

}  // namespace mapvane_internal
