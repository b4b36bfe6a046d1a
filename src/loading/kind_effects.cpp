#include "loading/kind_effects.h"

#include <cstdint>

#include "model/path_layer.h"

namespace mapvane_internal {

namespace {

constexpr std::uint8_t layerBit(int layer) { return static_cast<std::uint8_t>(1u << layer); }

constexpr std::uint8_t kAllLayers = 0x7f;

struct KindEffect {
    const char* name;
    FootprintKind kind;
    std::uint8_t clearedLayers;
    std::uint8_t openedLayers;
    bool recordsDestructible;          // the cell joins destructibleCells
    bool recordsSightBlocker = false;  // the cell joins sightBlockerCells
};

// A resource's own cells are open on GroundThroughResources even where paint closed
// them: current maps paint unpathable soft edges over the back of mineral lines, and
// the field is still mined from its open side, so it must stay reachable for grouping.
// In the order of FootprintKind.
constexpr KindEffect kKindEffects[] = {
    {"doodad", FootprintKind::Doodad, kAllLayers, 0, false},
    {"unit", FootprintKind::Unit, kAllLayers, 0, false},
    {"destruct", FootprintKind::Destruct,
     layerBit(Ground) | layerBit(CWalk) | layerBit(GroundThroughResources), 0, true},
    {"resource", FootprintKind::Resource, kAllLayers & ~layerBit(GroundThroughResources),
     layerBit(GroundThroughResources), false},
    {"nobuildmain", FootprintKind::NoBuildMain, layerBit(TownHallBuildable), 0, false},
    {"nobuild", FootprintKind::NoBuild, layerBit(Buildable) | layerBit(TownHallBuildable), 0,
     false},
    {"losb", FootprintKind::Losb, layerBit(Buildable) | layerBit(TownHallBuildable), 0, false,
     true},
};

}  // namespace

bool footprintKindOf(const std::string& name, FootprintKind& kind) {
    for (const KindEffect& effect : kKindEffects) {
        if (name == effect.name) {
            kind = effect.kind;
            return true;
        }
    }
    return false;
}

void applyFootprintKind(MapAnalysis& map, FootprintKind kind, const MapPoint& cell) {
    const KindEffect* effect = &kKindEffects[static_cast<int>(kind)];
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (effect->clearedLayers & layerBit(layer)) map.setLayer(cell, layer, 0);
        if (effect->openedLayers & layerBit(layer)) map.setLayer(cell, layer, 1);
    }
    if (effect->recordsDestructible) map.destructibleCells.push_back(cell);
    if (effect->recordsSightBlocker) map.sightBlockerCells.push_back(cell);
}

}  // namespace mapvane_internal
