// Town-hall spots: where each base's town hall stands, so that rush distances and
// walls can be measured from the hall rather than from the mean of the resources.
//
// The rule is the one bot authors use (the expansion finder of the python bot
// library): of the cells at a distance above kSpotInnerRadius and at most
// kSpotOuterRadius from the cell of the base's location, the centre of the 5 x 5
// footprint with the least total straight distance to the base's resources, ties to
// the first in a fixed offset order. A footprint is legal when all its 25 cells are
// open on Buildable and its centre keeps the game's no-build distance from every
// resource of the map: kMineralClearance from a mineral field's position,
// kGeyserClearance from a geyser's. TownHallBuildable is Buildable less the full
// 8 x 7 and 9 x 9 rectangles around the resources; the game rounds their corners,
// and a spot that touches a corner is legal (on the ground-truth maps the rectangles
// would move most spots one cell outwards). Destructibles leave Buildable open, so
// a spot under rocks is legal only once they are destroyed: blockedBy says so.
// A main's spot is its start location itself.
#pragma once

#include "model/base.h"
#include "model/map_analysis.h"
#include "model/placed_objects.h"

namespace mapvane_internal {

constexpr float kSpotInnerRadius = 4.0f;
constexpr float kSpotOuterRadius = 8.0f;
constexpr float kMineralClearance = 6.0f;
constexpr float kGeyserClearance = 7.0f;
// A start location whose roles found no main base takes the nearest base whose
// location lies within this distance as its main.
constexpr float kMainBaseReach = 12.0f;

// The main base of a start location: its role pass's main, else the nearest base
// within kMainBaseReach, else null.
const Base* mainBaseOf(const MapAnalysis& map, const StartLocation& start);

// True when every cell of the 5 x 5 footprint centred on the playable cell is inside
// the playable area and open on the layer.
bool townHallFits(const MapAnalysis& map, int centrePx, int centrePy, int layer);

// Sets townHall and blockedBy of every base; warns for each base that
// gets no spot. Runs after the roles.
void findTownHallSpots(MapAnalysis& map);

}  // namespace mapvane_internal
