// Rush distances from town hall to town hall: the air, ground and cliff-walk
// distances between two bases' town-hall spots, measured like the figures between
// base locations (straight line, shortest walk on Ground, shortest walk on CWalk).
#pragma once

#include "analysis/summary_figures.h"
#include "model/base.h"
#include "model/map_analysis.h"
#include "model/map_point.h"

// The three distances between two points, with the drawn paths; a point whose cell
// is closed on a layer (a spot under rocks) is unreached there. May run searches
// (kept in the queries).
PairFigures measureBetween(const PathQueries& queries, const MapPoint& from, const MapPoint& to);

// Between the two bases' town-hall spots; false, and figures untouched, when either
// base has no spot.
bool measureHallToHall(const PathQueries& queries, const Base& first, const Base& second,
                       PairFigures& figures);
