// What the window's read-out says about the map cell under the pointer: its map
// position, the layers open there, its cliff level, openness, Blink or Siege value
// while one is shown, and the ground distance and Probe time from every start
// location. Everything is looked up in what the analysis published; nothing is
// searched here.
#pragma once

#include <string>
#include <vector>

#include "analysis/start_distances.h"
#include "drawing/view_state.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

struct MapCell {
    int column = 0;  // playable cell, rows from the bottom
    int row = 0;
};

// "Cell (38.5, 122.5)   cliff level 2   openness 7.3   region 4   Blink 12" (the
// region once the map's structure is found, the heat value while shown), then the layers
// ("Open on every layer but Buildable, TownHallBuildable", or "Open on CWalk,
// CWalkNoDestructibles only" where fewer are open than not) and two start
// locations a line: "From 11 o'clock: 120.4 (Probe: 42.8s)".
// The cell must lie in the playable area.
std::vector<std::string> cellReadoutLines(const MapAnalysis& map,
                                          const std::vector<StartDistanceGrid>& starts,
                                          const ViewState& view, const MapCell& cell);

// The Blink or Siege value of the cell while one is shown and its grid is made;
// negative when none is shown.
float shownHeatValue(const ViewState& view, const MapAnalysis& map, const MapCell& cell);

}  // namespace mapvane_internal
