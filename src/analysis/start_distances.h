// The ground distance from every start location to every playable cell, for the
// window's read-out of the cell under the pointer: one full Ground search per start
// location, run once per map with the analysis, then kept as plain grids so that
// reading a cell is a lookup.
#pragma once

#include <string>
#include <vector>

class PathQueries;

struct StartDistanceGrid {
    std::string label;  // the start location's clock name, "5 o'clock"
    // playableWidth x playableHeight map units, index px + py * playableWidth;
    // unreachedDistance where the start does not walk to the cell, or the cell is
    // blocked on Ground.
    std::vector<float> distances;
};

// One grid per start location, in the map's order. A start location on a cell
// blocked on Ground reaches nothing. Runs (or reuses) the searches kept in the queries.
std::vector<StartDistanceGrid> startDistanceGrids(const PathQueries& queries);

// The grids of the published map: written by the worker before it publishes,
// read by the main thread while the results are shown.
extern std::vector<StartDistanceGrid> publishedStartDistances;
