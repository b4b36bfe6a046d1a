// The one measure of the way between two points, for the rush distances of base
// pairs, the halls' distances and the batch's pictures alike: the straight air
// distance, the shortest walks on Ground and on CWalk with the routes they take, and
// each figure's unit time.
#pragma once

#include <mapvane/records.h>

#include "model/base.h"
#include "model/map_analysis.h"
#include "model/map_figures.h"
#include "model/map_point.h"

namespace mapvane_internal {

struct PathSearch;

// Where a measure starts and ends: the air line's points, and per walked layer the
// two nodes (null where an end has none: the walk is unreached).
struct MeasureEnds {
    MapPoint from;
    MapPoint to;
    PathNode* groundFrom = nullptr;
    PathNode* groundTo = nullptr;
    PathNode* cliffFrom = nullptr;
    PathNode* cliffTo = nullptr;
};

struct Measured {
    mapvane::Distances distances;  // an unreached walk is unreachedDistance
    PairRoutes routes;
};

// Runs (or reuses) the search's runs from the ends' first nodes.
Measured measure(PathSearch& search, const MeasureEnds& ends);

// The distances of measure alone, for a figure that draws no route: full runs are
// read where kept, other walks go only as far as their ends (pathDistance).
mapvane::Distances measureDistances(PathSearch& search, const MeasureEnds& ends);

// Between two points: each walk runs between the nodes of the points' cells, so a
// point whose cell is closed on a layer (a spot under rocks) is unreached there.
MeasureEnds pointEnds(const MapAnalysis& map, const MapPoint& from, const MapPoint& to);

// The node a base's walk on a layer starts or ends at: the node of the base's own
// cell, or, where that cell is blocked on the layer (a base's location is the mean of
// its resources and may fall on a mineral field), its entry node nearest the location
// (the first listed of equals). Null when the base has no entry node on the layer.
PathNode* pairEndNode(const MapAnalysis& map, const Base& base, int layer);
// Between two bases' locations, through their pairEndNode.
MeasureEnds basePairEnds(const MapAnalysis& map, const Base& first, const Base& second);

// The three distances with their times at Normal and at Faster speed.
mapvane::Distances distancesOf(float air, float ground, float cliff);

// Between two bases' locations: measure through basePairEnds; the second form with a
// search of its own, for a caller that measures once.
Measured measureBases(PathSearch& search, const Base& first, const Base& second);
Measured measureBases(const MapAnalysis& map, const Base& first, const Base& second);

}  // namespace mapvane_internal
