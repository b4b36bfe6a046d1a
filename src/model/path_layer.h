// The seven passability layers: one byte per playable cell each, 1 open, 0 blocked.
// There is no air layer: air distances are straight lines.
#pragma once

#include <cstddef>

namespace mapvane_internal {

enum PathLayer : int {
    GroundNoDestructibles = 0,   // ground movement as if every destructible were gone
    Ground = 1,                  // ground movement with destructibles in place
    CWalkNoDestructibles = 2,    // cliff-walking (one level up or down) without destructibles
    CWalk = 3,                   // cliff-walking with destructibles in place
    GroundThroughResources = 4,  // as Ground, but resources do not block
    Buildable = 5,               // ordinary building placement
    TownHallBuildable = 6,       // town-hall placement
};

constexpr int kLayerCount = 7;

// Where layer `layer` of playable cell `cell` (x + y * playableWidth) sits in the
// arrays of seven values per cell (the layers, openness, the path node table).
constexpr std::size_t layerSlot(std::size_t cell, int layer) {
    return cell * kLayerCount + static_cast<std::size_t>(layer);
}

// The layers' names as the report and the layer pictures spell them, by index.
inline constexpr const char* kLayerNames[kLayerCount] = {
    "GroundNoDestructibles",  "Ground",    "CWalkNoDestructibles", "CWalk",
    "GroundThroughResources", "Buildable", "TownHallBuildable"};

}  // namespace mapvane_internal
