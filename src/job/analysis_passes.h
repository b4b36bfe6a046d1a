// The analysis passes, in their fixed order: the one table that the window's job,
// the library's entry point and the benchmarks run.
#pragma once

#include <array>

struct MapAnalysis;

struct AnalysisPass {
    const char* name;  // short, for benchmark columns: "graphs", "roles"
    void (*run)(MapAnalysis& map);
};

// Each pass reads what the passes before it established.
extern const std::array<AnalysisPass, 13> kAnalysisPasses;

// Runs every pass of kAnalysisPasses on a loaded map, in order.
void runAnalysisPasses(MapAnalysis& map);
