// Figures the summary shows from the analysis: the summary rows' values, the
// pairs of mains and of naturals, the unit travel times, and their formatted lines. The text report
// and the window both format through these functions, so they always agree.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/base.h"
#include "model/map_analysis.h"
#include "model/map_point.h"
#include "model/placed_objects.h"

namespace mapvane_internal {

using BasePair = std::pair<Base*, Base*>;

// Every unordered pair of a map's bases with role Main (Natural), ordered by the
// first base's place in the list, then the second's; they point into that map.
struct BasePairs {
    std::vector<BasePair> mains;
    std::vector<BasePair> naturals;
};
BasePairs basePairsOf(const std::vector<Base*>& bases);
// The pairs of the map's own bases, in its list order.
BasePairs basePairsOf(const MapAnalysis& map);

// Travel times in seconds at Normal game speed: distance over the unit's speed in map
// units per second at that speed.
float overlordSeconds(float airDistance);
float probeSeconds(float groundDistance);
float reaperSeconds(float cliffDistance);

// The game's default speed, Faster, runs 1.4 times as fast as Normal: the seconds a
// player sees on the game clock for a time taken at Normal speed.
constexpr float kFasterSpeedFactor = 1.4f;
float fasterSeconds(float normalSeconds);

// The summary rows' values: "W x H" from the playable size; whole minerals and gas,
// each followed by its letter and three spaces; the "%f" form of the average openness.
std::string playableAreaText(int playableWidth, int playableHeight);
std::string resourceTotalsText(float totalMinerals, float totalGas);
std::string opennessText(float averageOpenness);

// "Air: 12.3 (Overlord: 21.0s)" and the like, one decimal each.
std::string airLine(float airDistance);
std::string groundLine(float groundDistance);
std::string cliffLine(float cliffDistance);

// "main (5) to main (11)" for role Main, "nat (5) to nat (11)" for role Natural,
// from the clock numbers of the two bases' owners.
std::string pairTitle(const Base& first, const Base& second, BaseRole pairRole);

// Whole command centres that fit into the start location's main: a CC per 25 cells.
int commandCentresInMain(const StartLocation& location);

}  // namespace mapvane_internal
