/*
 * Holds the ordered table of analysis passes and runs it over one map. Passes that use no search
 * are fitted to the table's function type by a template, so the loop calls every entry alike and
 * hands it the same PathSearch.
 */
#include "job/analysis_passes.h"

#include "analysis/bases.h"
#include "analysis/chokes.h"
#include "analysis/clock_positions.h"
#include "analysis/map_checks.h"
#include "analysis/map_structure.h"
#include "analysis/measured_figures.h"
#include "analysis/openness.h"
#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "analysis/roles.h"
#include "analysis/town_hall_spots.h"
#include "analysis/walls.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// A free function around the member, as the template below takes a pointer to a plain function.
void countPassable(MapAnalysis& map) { map.countPassable(); }

// A pass that runs no search, in the table's form.
template <void (*pass)(MapAnalysis&)>
void searchless(MapAnalysis& map, PathSearch&) {
    pass(map);
}

}  // namespace

// Change the 14 here and in the header together with the entries: with too few entries the rest
// would hold null pointers, which the loop would call.
const std::array<AnalysisPass, 14> kAnalysisPasses = {{
    {"count", searchless<countPassable>},
    {"graphs", searchless<buildPathGraphs>},
    {"clock", searchless<assignClockPositions>},
    {"bases", groupResources},
    {"entries", searchless<findBaseEntryNodes>},
    {"open", searchless<computeOpenness>},
    {"chokes", findMainChokes},
    {"struct", searchless<findMapStructure>},
    {"roles", assignRoles},
    {"ramps", findMainRamps},
    {"halls", searchless<findTownHallSpots>},
    {"walls", searchless<findWalls>},
    {"figures", measureFigures},
    {"checks", searchless<runMapChecks>},
}};

void runAnalysisPasses(MapAnalysis& map) {
    PathSearch search(map);
    for (const AnalysisPass& pass : kAnalysisPasses) pass.run(map, search);
}

}  // namespace mapvane_internal
