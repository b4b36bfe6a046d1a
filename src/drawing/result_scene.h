// What the result image shows and what it shows it from: the views switched on, and
// the published results of one map (its figures hold the base pairs). The window builds it from
// its view state and the store; the batch from the window's default views.
// The drawing reads nothing else, so the two draw the same image from the same scene.
#pragma once

#include <vector>

#include "analysis/summary_figures.h"
#include "drawing/view_state.h"
#include "model/analysis_results.h"

namespace mapvane_internal {

struct ResultScene {
    const ViewState& view;
    const MapSummary& summary;
    const AnalysisResults& results;
};

}  // namespace mapvane_internal
