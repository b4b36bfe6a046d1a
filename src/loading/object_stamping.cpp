#include "loading/object_stamping.h"

#include <algorithm>

#include "loading/kind_effects.h"
#include "model/log.h"
#include "model/path_layer.h"

namespace {

const char* blockingKind(PlacedRole role) {
    switch (role) {
        case PlacedRole::Resource:
            return "resource";
        case PlacedRole::OtherUnit:
            return "destruct";
        case PlacedRole::Watchtower:
            return "unit";
        case PlacedRole::Doodad:
            break;
    }
    return "doodad";
}

void applyFlags(MapAnalysis& map, ObjectStamping& stamping, PlacedRole role, std::uint8_t flags,
                int mapX, int mapY) {
    if (!flags) return;
    const MapPoint cell =
        fromMapPosition(static_cast<float>(mapX) + 0.5f, static_cast<float>(mapY) + 0.5f);
    if (!map.insidePlayable(cell.playableCellX, cell.playableCellY)) return;
    if (flags & BlocksGround) {
        applyFootprintKind(map, blockingKind(role), cell);
        if (role == PlacedRole::Resource) stamping.resourceCells.push_back(cell);
    } else if (flags & NoBuilding) {
        applyFootprintKind(map, "nobuild", cell);
    }
    if (flags & NoTownHall) applyFootprintKind(map, "nobuildmain", cell);
    if ((flags & BlocksSight) && role == PlacedRole::Doodad) map.sightBlockerCells.push_back(cell);
}

bool blocksGround(const ObjectFootprint& footprint) {
    return std::any_of(footprint.cells.begin(), footprint.cells.end(),
                       [](const FootprintCell& cell) { return cell.flags & BlocksGround; });
}

const std::pair<TypeData, ObjectFootprint>& footprintOf(ObjectStamping& stamping,
                                                        const StampRequest& request) {
    const bool doodad = request.role == PlacedRole::Doodad;
    const auto key = std::make_pair(doodad, request.typeName);
    const auto found = stamping.types.find(key);
    if (found != stamping.types.end()) return found->second;
    ObjectFootprint footprint;
    const TypeData known = doodad ? doodadFootprint(*stamping.data, request.typeName, footprint)
                                  : unitFootprint(*stamping.data, request.typeName, footprint);
    return stamping.types.emplace(key, std::make_pair(known, std::move(footprint))).first->second;
}

}  // namespace

void stampByGameData(MapAnalysis& map, ObjectStamping& stamping, const StampRequest& request) {
    const auto& [known, footprint] = footprintOf(stamping, request);
    if (known == TypeData::Unknown) ++stamping.unknownTypes[request.typeName];
    if (known != TypeData::Footprint) return;
    // The facing counts from the object's unturned direction, 270 degrees.
    const int turns = nearestQuarterTurns(request.rotation + 90.0f);
    const float x = request.position.x;
    const float y = request.position.y;
    const bool byOutline =
        request.role != PlacedRole::Doodad && !footprint.outline.empty() && blocksGround(footprint);
    for (const FootprintCell& cell : footprint.cells) {
        int mapX = 0;
        int mapY = 0;
        footprintCellOnMap(footprint, cell, x, y, turns, mapX, mapY);
        std::uint8_t flags = cell.flags;
        if (byOutline && (flags & BlocksGround)) flags &= ~(BlocksGround | NoBuilding);
        applyFlags(map, stamping, request.role, flags, mapX, mapY);
    }
    if (!byOutline) return;
    for (const auto& [mapX, mapY] : outlineCellsOnMap(footprint, x, y, turns)) {
        applyFlags(map, stamping, request.role, BlocksGround | NoBuilding, mapX, mapY);
    }
}

void finishStampingByGameData(MapAnalysis& map, const ObjectStamping& stamping) {
    for (const MapPoint& cell : stamping.resourceCells) map.setLayer(cell, GroundThroughResources, 1);
    if (stamping.unknownTypes.empty()) return;
    int objects = 0;
    std::string names;
    for (const auto& [name, count] : stamping.unknownTypes) {
        objects += count;
        names += (names.empty() ? "" : ", ") + name;
    }
    logWarning("%d placed objects of %zu types the game's data does not know are not stamped: "
               "%s.\n",
               objects, stamping.unknownTypes.size(), names.c_str());
}
