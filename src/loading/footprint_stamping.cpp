#include "loading/footprint_stamping.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "config/configuration.h"
#include "model/log.h"
#include "model/path_layer.h"

namespace {

constexpr std::uint8_t layerBit(int layer) { return static_cast<std::uint8_t>(1u << layer); }

constexpr std::uint8_t kAllLayers = 0x7f;

// What one stamped cell of a footprint kind does to the layers.
struct KindEffect {
    const char* kind;
    std::uint8_t clearedLayers;
    std::uint8_t openedLayers;
    bool recordsDestructible;  // the cell joins destructibleCells
    bool recordsSightBlocker = false;  // the cell joins sightBlockerCells
};

// Destructibles block only the with-destructibles movement layers and leave
// building allowed; resources block everything but GroundThroughResources.
// A resource's own cells are open on GroundThroughResources even where paint closed
// them: current maps paint unpathable soft edges over the back of mineral lines, and
// the field is still mined from its open side, so it must stay reachable for grouping.
constexpr KindEffect kKindEffects[] = {
    {"doodad", kAllLayers, 0, false},
    {"unit", kAllLayers, 0, false},
    {"destruct", layerBit(Ground) | layerBit(CWalk) | layerBit(GroundThroughResources), 0, true},
    {"resource", kAllLayers & ~layerBit(GroundThroughResources), layerBit(GroundThroughResources),
     false},
    {"nobuildmain", layerBit(TownHallBuildable), 0, false},
    {"nobuild", layerBit(Buildable) | layerBit(TownHallBuildable), 0, false},
    {"losb", layerBit(Buildable) | layerBit(TownHallBuildable), 0, false, true},
};

const KindEffect& effectOf(const StampRequest& request) {
    for (const KindEffect& effect : kKindEffects) {
        if (request.kind == effect.kind) return effect;
    }
    fatalError("Placed object %s has unknown type %s.", request.typeName.c_str(),
               request.kind.c_str());
}

void applyEffect(MapAnalysis& map, const KindEffect& effect, const MapPoint& cell) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (effect.clearedLayers & layerBit(layer)) map.setLayer(cell, layer, 0);
        if (effect.openedLayers & layerBit(layer)) map.setLayer(cell, layer, 1);
    }
    if (effect.recordsDestructible) map.destructibleCells.push_back(cell);
    if (effect.recordsSightBlocker) map.sightBlockerCells.push_back(cell);
}

// The cell a footprint offset lands on: the quarter cell keeps positions that sit
// exactly on a cell edge from rounding into the neighbouring cell.
MapPoint offsetCell(const MapPoint& position, std::int32_t dx, std::int32_t dy) {
    return fromMapPosition(static_cast<float>(dx) + position.x + 0.25f,
                           static_cast<float>(dy) + position.y + 0.25f);
}

// Cells of layer 0 reachable from the seeds through 4-neighbours; marks them in reached.
void floodOpenGround(const MapAnalysis& map, std::vector<std::pair<int, int>> frontier,
                     std::vector<std::uint8_t>& reached) {
    for (const auto& [px, py] : frontier) reached[map.cellIndex(px, py)] = 1;
    while (!frontier.empty()) {
        const auto [px, py] = frontier.back();
        frontier.pop_back();
        const std::pair<int, int> neighbours[] = {{px + 1, py}, {px, py - 1}, {px - 1, py}, {px, py + 1}};
        for (const auto& [nx, ny] : neighbours) {
            if (!map.insidePlayable(nx, ny) || reached[map.cellIndex(nx, ny)]) continue;
            if (!map.isOpenCell(nx, ny, GroundNoDestructibles)) continue;
            reached[map.cellIndex(nx, ny)] = 1;
            frontier.emplace_back(nx, ny);
        }
    }
}

// The open cell a block-pathing point fills from, if any. The game's own pathing
// grids show it filling from points beyond the playable area too: EastwatchLE's
// strips between the map's edge and a cliff are seeded beyond the edge. A seed
// outside is taken to the nearest playable cell. A seed on a closed cell fills
// nothing: filling from its open neighbours instead floods whole bases on
// BlueshiftLE and FrostLE, which the game leaves open.
std::vector<std::pair<int, int>> fillSeeds(const MapAnalysis& map, const MapPoint& seed) {
    const int px = std::clamp(seed.playableCellX, 0, map.playableWidth - 1);
    const int py = std::clamp(seed.playableCellY, 0, map.playableHeight - 1);
    if (!map.isOpenCell(px, py, GroundNoDestructibles)) return {};
    return {{px, py}};
}

}  // namespace

void fillBlockPathing(MapAnalysis& map, const MapPoint& seed) {
    if (map.playableWidth <= 0 || map.playableHeight <= 0) return;
    std::vector<std::uint8_t> reached(map.cellIndex(0, map.playableHeight), 0);
    floodOpenGround(map, fillSeeds(map, seed), reached);
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            if (reached[map.cellIndex(px, py)]) map.setAllLayersCell(px, py, 0);
        }
    }
}

void stamp(MapAnalysis& map, const StampRequest& request) {
    const FootprintDef* footprint = findFootprint(request.kind, request.typeName, request.rotation);
    if (!footprint) return;
    const KindEffect& effect = effectOf(request);
    const std::vector<std::int32_t>& offsets = footprint->coordinates;
    for (std::size_t i = 0; i + 1 < offsets.size(); i += 2) {
        // footprints.txt holds no larger offsets; a definition made otherwise is kept
        // from overflowing the cell conversion all the same.
        if (!isFootprintOffsetInRange(offsets[i]) || !isFootprintOffsetInRange(offsets[i + 1])) {
            continue;
        }
        const MapPoint cell = offsetCell(request.position, offsets[i], offsets[i + 1]);
        if (map.insidePlayable(cell.playableCellX, cell.playableCellY)) applyEffect(map, effect, cell);
    }
    if (offsets.size() % 2 != 0) {
        fatalError("Odd number of coordinates for footprint %s %s.\n", request.kind.c_str(),
                   request.typeName.c_str());
    }
}

void stampFootprints(MapAnalysis& map) {
    for (const MapPoint& seed : pendingBlockPathingPoints) fillBlockPathing(map, seed);
    pendingBlockPathingPoints.clear();
    for (const StampRequest& request : pendingStamps) stamp(map, request);
    pendingStamps.clear();
}
