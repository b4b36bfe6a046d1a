// Stamping a placed object by the game's own data (object_footprints.h), once per
// object, as stampFootprints does for every type footprints.txt does not name.
//
// The footprint turns with the object in quarter turns, the nearest to its rotation.
// What a cell's flags close depends on the object's role, by the kinds of
// kind_effects.h:
//   flag          doodad         resource       watchtower     other unit
//   BlocksGround  doodad         resource       unit           destruct
//   NoBuilding    nobuild        nobuild        nobuild        nobuild
//   NoTownHall    nobuildmain    nobuildmain    nobuildmain    nobuildmain
//   BlocksSight   sight blocker  -              -              -
// A cell that blocks ground takes that row's effect alone, besides NoTownHall. A
// unit whose footprint blocks ground blocks the cells whose centres its outline
// holds instead of the Place layer's: the game's own pathing grids, which show rocks
// and resources where they stand, match the outline to the cell (the 6 x 6 rocks'
// 32 cells where the Place layer has 24; the huge diagonal rocks' 56 where it has 38).
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "loading/game_data.h"
#include "loading/object_footprints.h"
#include "loading/placed_objects.h"
#include "model/map_analysis.h"
#include "model/map_point.h"

namespace mapvane_internal {

// A map's own data can define any number of types; stamping looks up at most this
// many (the ladder maps place a few hundred) and leaves the objects of further types
// unstamped, counted in one warning.
constexpr std::size_t kMaxStampedTypes = 4096;
// Cells stamped (and outline cells tested) per map at most: a ladder map stamps some
// ten thousand; a map's own data of huge footprints placed a million times stops here,
// with a warning, instead of running for hours.
constexpr std::size_t kMaxStampedCells = std::size_t{1} << 24;

// The state of one map's stamping: each type and each footprint looked up once.
struct ObjectStamping {
    const GameData* data = nullptr;  // not owned; never null when stamping
    // (is a doodad, type) -> what the data says and the footprint's id
    std::map<std::pair<bool, std::string>, std::pair<TypeData, std::string>> types;
    std::map<std::string, ObjectFootprint> footprints;  // by id; no cells: none
    // (footprint id, quarter turns, the position's fractions) -> the outline's cells,
    // from the cell holding the position: units of one kind stand alike.
    std::map<std::tuple<std::string, int, float, float>, std::vector<std::pair<int, int>>> outlines;
    std::map<std::string, int> unknownTypes;   // type -> objects placed
    int beyondTypeLimit = 0;                   // objects of types past kMaxStampedTypes
    std::size_t cellsLeft = kMaxStampedCells;  // of the cell budget
    int beyondCellLimit = 0;                   // objects left once it was spent
    std::vector<MapPoint> resourceCells;       // cells a resource blocks
};

// Stamps the object of the request (its first one) by its type's data.
void stampByGameData(MapAnalysis& map, ObjectStamping& stamping, const StampRequest& request);

// After every object: opens each resource's own cells on GroundThroughResources again,
// should an object stamped later have closed them, and names the types the data does
// not know in one warning.
void finishStampingByGameData(MapAnalysis& map, const ObjectStamping& stamping);

}  // namespace mapvane_internal
