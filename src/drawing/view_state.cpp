/*
 * Selects the jump map for the current heat mode and resets the selected pair for a new map.
 */
#include "drawing/view_state.h"

#include "model/map_analysis.h"

namespace mapvane_internal {

// The pointer refers into the map and must not outlive it.
const std::vector<float>* shownJumpMap(const ViewState& view, const MapAnalysis& map) {
    if (view.heatMode == BlinkHeat) return &map.blinkMap;
    if (view.heatMode == SiegeHeat) return &map.siegeMap;
    return nullptr;
}

void resetViewForNewMap(ViewState& view) { view.selectedPair = 0; }

}  // namespace mapvane_internal
