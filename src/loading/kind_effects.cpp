#include "loading/kind_effects.h"

#include <cstdint>

#include "model/log.h"
#include "model/path_layer.h"

namespace {

constexpr std::uint8_t layerBit(int layer) { return static_cast<std::uint8_t>(1u << layer); }

constexpr std::uint8_t kAllLayers = 0x7f;

struct KindEffect {
    const char* kind;
    std::uint8_t clearedLayers;
    std::uint8_t openedLayers;
    bool recordsDestructible;          // the cell joins destructibleCells
    bool recordsSightBlocker = false;  // the cell joins sightBlockerCells
};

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

const KindEffect* findEffect(const std::string& kind) {
    for (const KindEffect& effect : kKindEffects) {
        if (kind == effect.kind) return &effect;
    }
    return nullptr;
}

}  // namespace

bool isFootprintKind(const std::string& kind) { return findEffect(kind) != nullptr; }

void applyFootprintKind(MapAnalysis& map, const std::string& kind, const MapPoint& cell) {
    const KindEffect* effect = findEffect(kind);
    if (!effect) fatalError("No effect for footprint kind %s.\n", kind.c_str());
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (effect->clearedLayers & layerBit(layer)) map.setLayer(cell, layer, 0);
        if (effect->openedLayers & layerBit(layer)) map.setLayer(cell, layer, 1);
    }
    if (effect->recordsDestructible) map.destructibleCells.push_back(cell);
    if (effect->recordsSightBlocker) map.sightBlockerCells.push_back(cell);
}
