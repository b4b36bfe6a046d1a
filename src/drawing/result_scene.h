// What the result image shows and what it shows it from: the views switched on, and
// the published results of one map with its base pairs. The window builds it from
// its view state and the store; the batch from the window's default views.
// The drawing reads nothing else, so the two draw the same image from the same scene.
#pragma once

#include <vector>

#include "analysis/summary_figures.h"
#include "drawing/view_state.h"
#include "model/analysis_results.h"

struct ResultScene {
    const ViewState& view;
    const MapSummary& summary;
    // Its pathQueries measure the pair read-out.
    const AnalysisResults& results;
    const std::vector<BasePair>& mainPairs;
    const std::vector<BasePair>& naturalPairs;
};
