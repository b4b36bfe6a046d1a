// The structure pass: regions, ramps and chokes of the whole map, the bases of
// every region and each start location's main region; after the base roles, each
// start location's main ramp.
#pragma once

#include <vector>

#include "model/placed_objects.h"

struct MapAnalysis;

// Runs findRegions, findRamps and findRegionChokes, then notes every base in its
// region and every start location's main region (the region of its cell). Runs
// after the bases' entry nodes are found and before the roles, whose space in main
// it bounds.
void findMapStructure(MapAnalysis& map);

// The main ramp of every start location: of the ramps between its main region and
// another, the one its Ground path to its natural crosses; without a natural or such
// a path, the one whose lower edge lies nearest the natural (else the map's centre).
void findMainRamps(MapAnalysis& map);

// The regions behind a main's exits, flagged by region number (index 0 unused): its
// main region and every pocket hanging off it, a part of the region graph without
// the main that holds no other start location's main and is joined to the main by
// one choke only. Empty without a main region.
std::vector<char> mainAreaRegions(const MapAnalysis& map, const StartLocation& start);

// The region of the cell at a map position; 0 outside or on a cell without one.
int regionAt(const MapAnalysis& map, float x, float y);
