// The analysis' last pass: the figures of the analysed map (model/map_figures.h) as
// the public records, its base pairs and start locations measured once.
#pragma once

namespace mapvane_internal {

struct MapAnalysis;
struct PathSearch;

// Fills map.figures from everything the passes before it established, all but the
// file's digest; runs (or reuses) the passes' searches the measures need.
void measureFigures(MapAnalysis& map, PathSearch& search);

}  // namespace mapvane_internal
