#include "drawing/view_state.h"

ViewState viewState;

void resetViewForNewMap(ViewState& view) { view.selectedPair = 0; }
