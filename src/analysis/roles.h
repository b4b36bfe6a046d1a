// Base roles: how much nearer each base lies to one start location than to the
// others (its influence, from Ground walking distances), the main, natural and
// third base of every start location, and the size of every main behind its choke.
//
// assignRoles is the last analysis pass; it needs the bases with their entry
// nodes and the main chokes.
#pragma once

#include <vector>

#include "model/map_analysis.h"

namespace mapvane_internal {

struct PathSearch;

// computeInfluence, assignBaseRoles, measureSpaceInMain, in that order.
void assignRoles(MapAnalysis& map, PathSearch& search);

// influenceVs[S][T] = 100 * dT / (dS + dT) for every base and ordered pair of start
// locations; influence[S] is its mean over T (0.0 with fewer than two start locations).
// Also notes in reachedOnGround whether any start location walks to the base.
void computeInfluence(MapAnalysis& map, PathSearch& search);

// Gives each start location its three bases of highest influence, at least
// "minInfluenceToConsiderNatOrThird"; earlier bases win ties, later start
// locations overwrite a shared base's owner and role. Afterwards a base keeps its
// role and owner only while its owner holds it as main, natural or third; every
// other base is Unassigned with no owner. A base that no start location
// reaches on Ground gets no role: its influence of 50 for everyone means nothing.
void assignBaseRoles(MapAnalysis& map);

// Four-connected count of Ground cells reachable from each start location without
// entering the disk of "spaceInMainChokeRadius" around its main choke, nor passing
// the exits of its main (mainAreaRegions) when it has a main region; -1 without a
// choke.
void measureSpaceInMain(MapAnalysis& map);

// The cells measureSpaceInMain counts for one start location, as playable cell
// numbers (px + py * playableWidth) in the order the fill takes them; empty
// without a choke.
std::vector<int> mainRegionCells(const MapAnalysis& map, const StartLocation& location);

}  // namespace mapvane_internal
