// A base: a cluster of placed resources within a short walk of each other.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "model/map_point.h"
#include "model/path_layer.h"
#include "model/path_node.h"
#include "model/placed_objects.h"

namespace mapvane_internal {

enum BaseRole : int {
    Main = 0,
    Natural = 1,
    Third = 2,
    Unassigned = 3,
};

// Destructible cells on a town-hall spot.
struct SpotBlocker {
    int cells = 0;    // of the spot's 25, at least 1
    MapPoint centre;  // the mean of their cell centres
};

struct Base {
    MapPoint location;                    // mean position of its resources
    std::vector<Resource*> resourceList;  // not owned; west to east, then south to north
    // Per layer: nodes through which the base is reached, each with its straight-line
    // distance from location.
    std::array<std::vector<std::pair<PathNode*, float>>, kLayerCount> entryNodes;
    StartLocation* owner = nullptr;
    BaseRole role = Unassigned;
    std::map<const StartLocation*, std::map<const StartLocation*, float>> influenceVs;
    std::map<const StartLocation*, float> influence;
    // False when no start location walks to the base on Ground; set with the influence.
    // Such a base has an even share against everyone and is left out of the roles.
    bool reachedOnGround = true;
    // Town-hall spot: the centre of a 5 x 5 footprint (a cell centre, x.5), or the
    // start location itself for a main. None when no legal spot lies near the base.
    std::optional<MapPoint> townHall;
    // Destructibles (rocks, debris) under the spot's footprint: the spot is legal only
    // once they are destroyed. None when nothing stands there (or there is no spot).
    std::optional<SpotBlocker> blockedBy;
    // A pocket base: the start location whose main alone leads to the base's region
    // (a pocket behind the main, mainAreaRegions in map_structure.h); null for every
    // other base, a main's own too. Set with the map structure.
    StartLocation* pocketOf = nullptr;
};

}  // namespace mapvane_internal
