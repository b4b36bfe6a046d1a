// Walls at the main ramp: for every start location, two 2 x 2 supply buildings and
// one 3 x 3 production building on Buildable at the top of its main ramp that close
// the ramp completely.
//
// The search: every footprint whose cells are buildable, on the main's side (reached
// from the start location without crossing the ramp) and within one cell of the
// ramp's top is a candidate; the combinations of two supply and one production
// footprint that do not overlap are tried in rising order of their summed distance
// from the top's centre (the most compact wall first), each with an eight-connected
// fill from the ramp inside a window about the top (diagonal steps by the corner rule
// of corner_rule.h). The first that keeps the fill away from the main beyond
// kWallPocketReach wins; a fill over the whole map from the start location then says
// whether it reaches the ramp's bottom. A fill that fails keeps its way from the ramp
// to the main: a later combination that takes no cell of one such way fails without
// a fill, surely (it leaves that way open). Only fills count toward kWallFillLimit:
// where no wall exists, as on ramps wider than three buildings, nearly every
// combination fails without one, so the search usually tries them all and can say
// that none closes the ramp.
#pragma once

#include <string>

#include <optional>

#include <vector>

#include "analysis/main_ramp.h"
#include "model/cell_flood.h"
#include "model/map_analysis.h"
#include "model/wall.h"

namespace mapvane_internal {

constexpr int kWallWindowReach = 10;    // cells about the top's centre the fill may use
constexpr int kWallPocketReach = 6;     // main cells nearer the top may lie in front of the wall
constexpr int kWallCandidateReach = 1;  // a footprint lies this near a top cell
constexpr int kWallFillLimit = 1500;    // combinations filled before giving up

// A building of size 3 centred on the playable cell (px, py), or of size 2 on that
// cell's lower-left vertex (covering px - 1 .. px and py - 1 .. py).
WallBuilding wallBuildingAt(const MapFrame& frame, int size, int px, int py);

// Playable cells of a footprint: size 3 about a cell centre, size 2 about a vertex.
std::vector<int> footprintCells(const MapAnalysis& map, const WallBuilding& building);

// Whether the start location reaches a bottom cell of the ramp on Ground with the
// buildings standing, eight-connected by the corner rule (corner_rule.h). `flood`:
// the fill's scratch, kept by a caller that fills again.
bool reachesRampBottom(const MapAnalysis& map, const StartLocation& start, const MainRamp& ramp,
                       const std::vector<WallBuilding>& buildings);
bool reachesRampBottom(const MapAnalysis& map, const StartLocation& start, const MainRamp& ramp,
                       const std::vector<WallBuilding>& buildings, CellFlood& flood);

// The main-ramp wall of one start location, or why there is none.
struct RampWallFinding {
    std::optional<Wall> wall;  // none when the ramp is not, or no combination closes it
    std::string reason;        // why there is none, in a few words; empty with a wall
};
RampWallFinding findMainRampWall(const MapAnalysis& map, const StartLocation& start,
                                 const MainRamp& ramp);
RampWallFinding findMainRampWall(const MapAnalysis& map, const StartLocation& start,
                                 const MainRamp& ramp, CellFlood& flood);

// Sets mainRampWall and naturalWall of every start location.
void findWalls(MapAnalysis& map);

}  // namespace mapvane_internal
