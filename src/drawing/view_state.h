// What the result image shows: the view flags the page of controls switches (the
// Blink or Siege map among them, computed by the analysis) and the base pair of the
// distance read-out.
// Main thread only. The flags keep their values across drops; a drop returns the
// selected pair to 0.
#pragma once

#include <vector>

namespace mapvane_internal {

struct MapAnalysis;

namespace UV {
class Switch;
}

enum HeatMode : int { NoHeat = 0, BlinkHeat = 1, SiegeHeat = 2 };
enum PairKind : int { MainPairKind = 0, NaturalPairKind = 1 };

struct ViewState {
    bool showWatchtowers = true;
    bool showHeight = true;
    bool showOpenness = true;
    bool showDestructibles = false;
    bool showPathing = false;  // the pair read-out
    bool showBases = false;
    bool showRegions = false;  // the map's structure (structure_view.h)
    int heatMode = NoHeat;
    int selectedPair = 0;  // index into the list selectedPairKind names
    int selectedPairKind = MainPairKind;
    // The two heat switches, so that turning one on turns the other off; not owned.
    UV::Switch* blinkSwitch = nullptr;
    UV::Switch* siegeSwitch = nullptr;
};

// The Blink or Siege map (one value per playable cell) the heat switches select on
// the map; null while neither is on.
const std::vector<float>* shownJumpMap(const ViewState& view, const MapAnalysis& map);

// What a drop resets before its job starts: the selected pair.
void resetViewForNewMap(ViewState& view);

}  // namespace mapvane_internal
