// Stepping the distance read-out through the base pairs: every main pair, then
// every natural pair, wrapping at both ends.
#pragma once

#include "drawing/view_state.h"
#include "model/map_figures.h"

namespace mapvane_internal {

struct PairCounts {
    int mains = 0;  // main pairs of the map's figures
    int naturals = 0;
};

// The counts of the figures' pairs of each kind.
PairCounts pairCountsOf(const MapFigures& figures);

// Moves selectedPair by delta (-1 or +1). Past the end of one list it goes to the
// start of the other; before the start of one list, to the end of the other.
// Wrapping onto an empty list lands on index 0, never on -1, so the selection is
// never a negative index.
void stepPair(ViewState& view, int delta, const PairCounts& counts);

}  // namespace mapvane_internal
