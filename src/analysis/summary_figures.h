// Figures the summary shows from the analysis: the summary rows' values, the
// pairs of mains and of naturals, the air, ground and cliff-walk distances of a
// pair with the unit travel times, and their formatted lines. The text report and
// the window both format through these functions, so they always agree.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/base.h"
#include "model/map_analysis.h"
#include "model/map_point.h"
#include "model/placed_objects.h"

class PathQueries;

using BasePair = std::pair<Base*, Base*>;

// Every unordered pair of published bases with role Main (Natural), ordered by the
// first base's place in the list, then the second's. Rebuilt for every map; they
// point into the published map's bases.
extern std::vector<BasePair> mainPairs;
extern std::vector<BasePair> naturalPairs;

// The pairs of one map's bases, as above; they point into that map.
struct BasePairs {
    std::vector<BasePair> mains;
    std::vector<BasePair> naturals;
};
BasePairs basePairsOf(const std::vector<Base*>& bases);
// The pairs of the map's own bases, in its list order.
BasePairs basePairsOf(const MapAnalysis& map);

// Empties both lists, then fills them from the published bases in list order.
void buildBasePairs(const std::vector<Base*>& publishedBases);

struct PairFigures {
    float air = 0.0f;     // straight line between the two base locations
    float ground = 0.0f;  // shortest walk on Ground
    float cliff = 0.0f;   // shortest walk on CWalk
    // The drawn paths: from the cell next to the second base back to the first.
    std::vector<MapPoint> groundPath;
    std::vector<MapPoint> cliffPath;
};

// The node a pair's walk on a layer starts or ends at: the node of the base's own
// cell, or, where that cell is blocked on the layer (a base's location is the mean of
// its resources and may fall on a mineral field), its entry node nearest the location
// (the first listed of equals). Null when the base has no entry node on the layer.
PathNode* pairEndNode(const MapAnalysis& map, const Base& base, int layer);

// Ground and cliff run between the two bases' pairEndNode, unreachedDistance where
// either has none. May run shortest-path searches (kept in the queries).
PairFigures measurePair(const PathQueries& queries, const Base& first, const Base& second);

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
