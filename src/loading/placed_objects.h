// The archive's "Objects" file: start locations, watchtowers, resources, and the
// stamp requests and block-pathing points that footprint stamping consumes.
//
// Two dialects exist, told apart by the root's version attribute: "version" (mode 1,
// lower-case names such as "Unit", "unitType") and "Version" (mode 2, capitalised
// names such as "ObjectUnit", "UnitType").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"
#include "model/map_point.h"

namespace pugi {
class xml_node;
}

namespace mapvane_internal {

struct GameData;

// What a placed object is, which decides what its footprint's cells close when the
// game's data gives the footprint (footprint_stamping.h).
enum class PlacedRole : std::uint8_t { Doodad, Resource, Watchtower, OtherUnit };

// One object's footprint of one kind; an object asks for each kind in turn.
struct StampRequest {
    MapPoint position;      // fromMapPosition of the object's x and y
    float rotation = 0.0f;  // facing in degrees
    std::string kind;       // footprint kind
    std::string typeName;   // doodad type or unit type
    PlacedRole role = PlacedRole::Doodad;
    bool firstOfObject = true;  // the object's first request
};

// Work one load leaves for stampFootprints, in file order; each load has its own.
struct PendingStamps {
    std::vector<StampRequest> stamps;
    std::vector<MapPoint> blockPathingPoints;
};

constexpr char kObjectsFileName[] = "Objects";
// A game has at most 16 players, so a map at most 16 start locations; those beyond
// are left out, in file order, with a warning.
constexpr std::size_t kMaxStartLocations = 16;
// Resources kept, in file order: ten times the most a map of any era places (208);
// those beyond are left out, with one warning, before they cost a footprint or a
// line of every output (a crafted map stacked 332,822 mineral fields).
constexpr std::size_t kMaxResources = 2048;

// 0 on success, -1 on failure (nothing is appended to pending then). A mineral field
// or geyser placed without an amount holds what its resource behaviour in gameData
// starts with, unless the map's settings set the default amount; without gameData,
// or for a type it does not know, the default amount.
int readPlacedObjects(MapAnalysis& map, const MapFiles& files, PendingStamps& pending,
                      const GameData* gameData = nullptr);

// The same from the file's bytes (need not be zero-terminated).
int readPlacedObjectsXml(MapAnalysis& map, const std::vector<std::uint8_t>& bytes,
                         PendingStamps& pending, const GameData* gameData = nullptr);

// One child element of PlacedObjects in a dialect (1 or 2; any other mode is an analysis fault).
void processPlacedObject(MapAnalysis& map, int mode, const pugi::xml_node& element,
                         PendingStamps& pending, const GameData* gameData = nullptr);

// A rotation attribute in radians as a facing in degrees, in [0, 360): an absent
// rotation (0 radians) faces 270 degrees, pi/2 radians faces 0.
float facingDegrees(float radians);

}  // namespace mapvane_internal
