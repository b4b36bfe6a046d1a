#include "drawing/view_state.h"

ViewState viewState;

void releaseHeatGrid(ViewState& view) {
    view.heatGrid.clear();
    view.heatGrid.shrink_to_fit();
}

void resetViewForNewMap(ViewState& view) {
    view.selectedPair = 0;
    releaseHeatGrid(view);
}
