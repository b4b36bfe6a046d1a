// The analysis passes, in their fixed order: the one table that the window's job,
// the library's entry point and the benchmarks run.
#pragma once

#include <array>

namespace mapvane_internal {

struct MapAnalysis;
struct PathSearch;

// A pass reads and fills the map; the passes that search share the run's search
// (a PathSearch made for the map), so a source searched once serves every pass.
struct AnalysisPass {
    const char* name;  // short, for benchmark columns: "graphs", "roles"
    void (*run)(MapAnalysis& map, PathSearch& search);
};

// Each pass reads what the passes before it established.
extern const std::array<AnalysisPass, 14> kAnalysisPasses;

// Runs every pass of kAnalysisPasses on a loaded map, in order, with one PathSearch
// that is dropped after the last pass: the map keeps no search state.
void runAnalysisPasses(MapAnalysis& map);

}  // namespace mapvane_internal
