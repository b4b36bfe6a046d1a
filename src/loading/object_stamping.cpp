/*
 * Closes map layers under a placed object, using the footprint that the game's data names for its
 * type. stampByGameData runs once per object: it finds the footprint, charges the cell budget,
 * turns the cells to the object's facing and hands their flags to applyFlags, which translates
 * them into footprint kinds for the object's role. ObjectStamping carries lookups, budget and
 * counters from one object to the next. finishStampingByGameData has to come after the last
 * object, since it works from the resource cells and unknown types gathered until then.
 */
#include "loading/object_stamping.h"

#include <algorithm>
#include <cmath>

#include "loading/kind_effects.h"
#include "model/log.h"
#include "model/path_layer.h"

namespace mapvane_internal {

namespace {

FootprintKind blockingKind(PlacedRole role) {
    switch (role) {
        case PlacedRole::Resource:
            return FootprintKind::Resource;
        case PlacedRole::OtherUnit:
            return FootprintKind::Destruct;
        case PlacedRole::Watchtower:
            return FootprintKind::Unit;
        // Leaves the switch, so the return below serves doodads and also gives a result for a
        // value outside the enum.
        case PlacedRole::Doodad:
            break;
    }
    return FootprintKind::Doodad;
}

void applyFlags(MapAnalysis& map, ObjectStamping& stamping, PlacedRole role, std::uint8_t flags,
                int mapX, int mapY) {
    if (!flags) return;
    // The half cell moves from the cell's lower left corner to its centre: cell 12 is looked up at
    // 12.5, well away from both edges.
    const MapPoint cell = fromMapPosition(map.frame, static_cast<float>(mapX) + 0.5f,
                                          static_cast<float>(mapY) + 0.5f);
    // A footprint may reach over the playable edge; the cells outside are dropped and the others
    // still apply.
    if (!map.insidePlayable(cell.playableCellX, cell.playableCellY)) return;
    if (flags & BlocksGround) {
        applyFootprintKind(map, blockingKind(role), cell);
        if (role == PlacedRole::Resource) stamping.resourceCells.push_back(cell);
    } else if (flags & NoBuilding) {
        applyFootprintKind(map, FootprintKind::NoBuild, cell);
    }
    if (flags & NoTownHall) applyFootprintKind(map, FootprintKind::NoBuildMain, cell);
    if ((flags & BlocksSight) && role == PlacedRole::Doodad) map.sightBlockerCells.push_back(cell);
}

bool blocksGround(const ObjectFootprint& footprint) {
    return std::any_of(footprint.cells.begin(), footprint.cells.end(),
                       [](const FootprintCell& cell) { return cell.flags & BlocksGround; });
}

// The footprint of the request's type; null when it has none that changes a cell.
const ObjectFootprint* footprintOf(ObjectStamping& stamping, const StampRequest& request) {
    const bool doodad = request.role == PlacedRole::Doodad;
    auto type = stamping.types.find(std::make_pair(doodad, request.typeName));
    if (type == stamping.types.end()) {
        // New types alone meet this limit; objects of types already looked up are still stamped
        // when the table is full.
        if (stamping.types.size() >= kMaxStampedTypes) {
            ++stamping.beyondTypeLimit;
            return nullptr;
        }
        std::string id;
        const TypeData known = doodad ? doodadFootprintId(*stamping.data, request.typeName, id)
                                      : unitFootprintId(*stamping.data, request.typeName, id);
        // Unknown and NoFootprint are stored as well, so a type without a footprint costs one
        // lookup however often it is placed.
        type = stamping.types
                   .emplace(std::make_pair(doodad, request.typeName), std::make_pair(known, id))
                   .first;
    }
    const auto& [known, id] = type->second;
    if (known == TypeData::Unknown) ++stamping.unknownTypes[request.typeName];
    if (known != TypeData::Footprint) return nullptr;
    auto footprint = stamping.footprints.find(id);
    if (footprint == stamping.footprints.end()) {
        ObjectFootprint read;
        // A failed read is stored as an empty footprint, whatever the read left behind, so the
        // data is not searched for this id again.
        if (!placeLayerOf(*stamping.data, id, read)) read = ObjectFootprint{};
        footprint = stamping.footprints.emplace(id, std::move(read)).first;
    }
    // The pointer stays valid while later footprints are added, because inserting into a std::map
    // does not move its elements.
    return changesCells(footprint->second) ? &footprint->second : nullptr;
}

// Needs an earlier footprintOf call that entered the same role and type; at() throws when the
// entry is missing.
const std::string& footprintIdOf(const ObjectStamping& stamping, const StampRequest& request) {
    return stamping.types.at(std::make_pair(request.role == PlacedRole::Doodad, request.typeName))
        .second;
}

// The outline's cells from the cell holding (x, y), worked out once per footprint,
// turn and fractions of the position.
const std::vector<std::pair<int, int>>& outlineCells(ObjectStamping& stamping,
                                                     const std::string& id,
                                                     const ObjectFootprint& footprint, float x,
                                                     float y, int turns) {
    // floor rather than a cast keeps fractions counted from the lower edge below zero too: -0.25
    // gives base -1 and fraction 0.75.
    const float baseX = std::floor(x);
    const float baseY = std::floor(y);
    const auto key = std::make_tuple(id, turns, x - baseX, y - baseY);
    const auto known = stamping.outlines.find(key);
    if (known != stamping.outlines.end()) return known->second;
    std::vector<std::pair<int, int>> cells;
    for (const auto& [mapX, mapY] : outlineCellsOnMap(footprint, x, y, turns)) {
        cells.emplace_back(mapX - static_cast<int>(baseX), mapY - static_cast<int>(baseY));
    }
    return stamping.outlines.emplace(key, std::move(cells)).first->second;
}

// The cells outlineCellsOnMap tests for the footprint, times its edges.
std::size_t outlineTests(const ObjectFootprint& footprint) {
    float reach = 0.0f;
    for (const auto& [a, b] : footprint.outline) {
        reach = std::max({reach, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
    }
    // A farthest corner coordinate of 2.5 rounds up to 3 and gives a side of 9, so 81 cells are
    // counted per edge. Without an outline the product is 0.
    const auto side = static_cast<std::size_t>(2.0f * std::ceil(reach) + 3.0f);
    return side * side * footprint.outline.size();
}

}  // namespace

void stampByGameData(MapAnalysis& map, ObjectStamping& stamping, const StampRequest& request) {
    const ObjectFootprint* found = footprintOf(stamping, request);
    if (!found) return;
    const ObjectFootprint& footprint = *found;
    const std::size_t cost = footprint.cells.size() + outlineTests(footprint);
    // Tested before the first cell is written, so an object is stamped whole or not at all. A
    // smaller object that comes later may still fit.
    if (cost > stamping.cellsLeft) {
        ++stamping.beyondCellLimit;
        return;
    }
    stamping.cellsLeft -= cost;
    // The facing counts from the object's unturned direction, 270 degrees.
    const int turns = nearestQuarterTurns(request.rotation + 90.0f);
    const float x = request.position.x;
    const float y = request.position.y;
    // Resources, watchtowers and other units take this path. A unit whose footprint forbids
    // building without blocking ground keeps its Place cells.
    const bool byOutline =
        request.role != PlacedRole::Doodad && !footprint.outline.empty() && blocksGround(footprint);
    for (const FootprintCell& cell : footprint.cells) {
        int mapX = 0;
        int mapY = 0;
        footprintCellOnMap(footprint, cell, x, y, turns, mapX, mapY);
        std::uint8_t flags = cell.flags;
        // The outline pass closes the ground instead, so the Place cell keeps its other flags: 7
        // (ground, building, town hall) becomes 4.
        if (byOutline && (flags & BlocksGround)) flags &= ~(BlocksGround | NoBuilding);
        applyFlags(map, stamping, request.role, flags, mapX, mapY);
    }
    if (!byOutline) return;
    for (const auto& [dx, dy] :
         outlineCells(stamping, footprintIdOf(stamping, request), footprint, x, y, turns)) {
        applyFlags(map, stamping, request.role, BlocksGround | NoBuilding,
                   static_cast<int>(std::floor(x)) + dx, static_cast<int>(std::floor(y)) + dy);
    }
}

void finishStampingByGameData(MapAnalysis& map, const ObjectStamping& stamping) {
    // A cell may be listed more than once when resources overlap; setting it to 1 again changes
    // nothing.
    for (const MapPoint& cell : stamping.resourceCells)
        map.setLayer(cell, GroundThroughResources, 1);
    if (stamping.unknownTypes.empty()) return;
    int objects = 0;
    std::string names;
    for (const auto& [name, count] : stamping.unknownTypes) {
        objects += count;
        names += (names.empty() ? "" : ", ") + name;
    }
    logWarning(
        "%d placed objects of %zu types the game's data does not know are not stamped: "
        "%s.\n",
        objects, stamping.unknownTypes.size(), names.c_str());
}

}  // namespace mapvane_internal
