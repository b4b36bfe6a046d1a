// The structure pass: regions, ramps and chokes of the whole map, the bases of
// every region, each start location's main region and the pocket bases; after the
// base roles, each start location's main ramp.
#pragma once

#include <vector>

#include "model/placed_objects.h"

namespace mapvane_internal {

struct MapAnalysis;
struct PathSearch;

// Runs findRegions, findRamps and findRegionChokes, then notes every base in its
// region and every start location's main region (the region of its cell), and sets
// Base::pocketOf of every base in a pocket (a region of mainAreaRegions other than
// the main region), which only that main leads to. Runs after the bases' entry nodes are found and
// before the roles, whose space in main it bounds.
void findMapStructure(MapAnalysis& map);

// The main ramp of every start location: of the ramps out of its main area (one
// end in mainAreaRegions, the other outside, so never a ramp into a pocket), the
// first that its Ground path to another start location crosses; of those, the one
// the most such paths cross, ties to the one toward the nearest start location (by
// that walk), then to the lower ramp number. Where no such path crosses one: the
// one its Ground path to its natural crosses; failing that, the one whose lower
// edge lies nearest the natural (else the map's centre); 0 when the area has none.
void findMainRamps(MapAnalysis& map, PathSearch& search);

// The regions behind a main's exits, flagged by region number (index 0 unused): its
// main region and every pocket hanging off it, a part of the region graph without
// the main that holds no other start location's main and is joined to the main by
// one choke only. Empty without a main region.
std::vector<char> mainAreaRegions(const MapAnalysis& map, const StartLocation& start);

// The region of the cell at a map position; 0 outside or on a cell without one.
int regionAt(const MapAnalysis& map, float x, float y);

}  // namespace mapvane_internal
