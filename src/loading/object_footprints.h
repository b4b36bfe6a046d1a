// What a placed doodad or unit does to the cells under it, by the game's own data: a
// doodad's actor (CActorDoodad) names a CFootprint, a unit (CUnit) its Footprint. The
// footprint's Place layer is rows of characters over its Area, the first row the
// top one; each character's Set says which cell flags it sets. Of those flags:
// - GroundNoSpawn closes the cell to ground units (and to buildings);
// - NoBuild closes it to buildings only (curtains, unbuildable plates);
// - NearResources keeps town halls off it (the ring around mineral fields, geysers);
// - BlockVision blocks sight.
// Flags a Set clears (a bridge deck over a gap) and the creep, height and vision-kind
// flags change none of the layers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "loading/game_data.h"

namespace mapvane_internal {

enum FootprintFlag : std::uint8_t {
    BlocksGround = 1,
    NoBuilding = 2,
    NoTownHall = 4,
    BlocksSight = 8,
};

// One cell of a footprint's Area: x from the Area's left, y from its bottom.
struct FootprintCell {
    int x = 0;
    int y = 0;
    std::uint8_t flags = 0;  // FootprintFlag bits, never 0
};

// A corner of a footprint's outline, in cells from the object's position.
struct OutlinePoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct ObjectFootprint {
    int width = 0;   // cells of the Area across
    int height = 0;  // and up
    std::vector<FootprintCell> cells;
    // The outline's edges, from corner to corner; empty when the footprint has none.
    std::vector<std::pair<OutlinePoint, OutlinePoint>> outline;
};

// What the data says of one object type.
enum class TypeData {
    Unknown,      // no package defines the type
    NoFootprint,  // defined, naming no footprint
    Footprint,
};

// The footprint a doodad type (actor id) or unit type names; Footprint with its id,
// or NoFootprint when it names none.
TypeData doodadFootprintId(const GameData& data, const std::string& type, std::string& id);
TypeData unitFootprintId(const GameData& data, const std::string& type, std::string& id);

// Whether a footprint read by placeLayerOf changes any cell.
bool changesCells(const ObjectFootprint& footprint);

// The Place layer of a footprint record; false when the data has no such footprint.
bool placeLayerOf(const GameData& data, const std::string& footprintId, ObjectFootprint& footprint);

// The amount a unit type's resource behaviour starts with (its first behaviour with
// Contents); false when it has none.
bool resourceContents(const GameData& data, const std::string& unitType, float& amount);

// The cell of the map (whole-map cell coordinates) that footprint cell lands on when
// the object stands at (x, y) turned by quarterTurns quarter turns anticlockwise: the
// footprint turns about its centre, and the turned Area snaps to the cell edges
// nearest it, a quarter cell toward the lower edge (object_footprints.cpp).
void footprintCellOnMap(const ObjectFootprint& footprint, const FootprintCell& cell, float x,
                        float y, int quarterTurns, int& mapX, int& mapY);

// The map cells (whole-map coordinates) whose centres lie inside the footprint's
// outline or on it, for an object at (x, y) turned by quarterTurns anticlockwise.
std::vector<std::pair<int, int>> outlineCellsOnMap(const ObjectFootprint& footprint, float x,
                                                   float y, int quarterTurns);

// The quarter turns (0-3) nearest a rotation of `degrees` anticlockwise.
int nearestQuarterTurns(float degrees);

}  // namespace mapvane_internal
