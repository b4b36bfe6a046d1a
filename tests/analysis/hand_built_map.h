// Small maps filled by hand for the base, choke and role tests: a playable area
// set off from the map's corner (so frame mistakes show), every layer open
// unless painted blocked, objects appended like the object reader appends them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/map_analysis.h"
#include "model/placed_objects.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace mapvane_internal {
struct PathSearch;
}

// Lower-left corner of every hand-built playable area, in whole-map cells.
constexpr int kHandBuiltLeft = 3;
constexpr int kHandBuiltBottom = 2;
constexpr MapFrame kHandBuiltFrame{kHandBuiltLeft, kHandBuiltBottom};

// A map whose playable area is width x height cells, all open on every layer.
// Its frame is kHandBuiltFrame; the passes read the repository's settings.
std::unique_ptr<MapAnalysis> makeOpenMap(int width, int height);

// Paints the playable area from rows drawn north first: '#' blocks a cell on every
// layer, any other character leaves it as it is. Row lengths must equal the width.
void paintBlocked(MapAnalysis& map, const std::vector<std::string>& rowsNorthFirst);

// Blocks one playable cell on the given layers only.
void blockCellOn(MapAnalysis& map, int px, int py, const std::vector<int>& layers);

// The map position at the centre of a playable cell, every frame filled.
MapPoint cellCentre(int px, int py);

StartLocation& addStartLocation(MapAnalysis& map, int px, int py);
Resource& addResource(MapAnalysis& map, int px, int py, int kind, float amount);
// An amount well above the wall amount, for resources that belong to a base.
constexpr float kBaseAmount = 1500.0f;

// countPassable and the path graphs, as the job does before its first pass.
void buildGraphs(MapAnalysis& map);

// Runs a pass that searches with a search of its own, dropped after it: a pass run
// alone, as the pass table runs it.
void withOwnSearch(void (*pass)(MapAnalysis&, PathSearch&), MapAnalysis& map);
