#include "job/analysis_passes.h"

#include "analysis/bases.h"
#include "analysis/chokes.h"
#include "analysis/clock_positions.h"
#include "analysis/map_structure.h"
#include "analysis/measured_figures.h"
#include "analysis/openness.h"
#include "analysis/path_graph.h"
#include "analysis/roles.h"
#include "analysis/town_hall_spots.h"
#include "analysis/walls.h"
#include "model/map_analysis.h"

namespace {

void countPassable(MapAnalysis& map) { map.countPassable(); }

}  // namespace

const std::array<AnalysisPass, 13> kAnalysisPasses = {{
    {"count", countPassable},
    {"graphs", buildPathGraphs},
    {"clock", assignClockPositions},
    {"bases", groupResources},
    {"entries", findBaseEntryNodes},
    {"open", computeOpenness},
    {"chokes", findMainChokes},
    {"struct", findMapStructure},
    {"roles", assignRoles},
    {"ramps", findMainRamps},
    {"halls", findTownHallSpots},
    {"walls", findWalls},
    {"figures", measureFigures},
}};

void runAnalysisPasses(MapAnalysis& map) {
    for (const AnalysisPass& pass : kAnalysisPasses) pass.run(map);
}
