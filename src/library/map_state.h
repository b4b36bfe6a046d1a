// What a library Map holds: the analysed map, which owns every node the path
// queries read, the queries with their bounded cache, and its figures as the public
// records.
#pragma once

#include <mapvane/map.h>

#include <string>
#include <vector>

#include "analysis/path_queries.h"
#include "job/analyse_map.h"

struct mapvane::Map::State {
    AnalysedMap analysed;  // analysed.map is never null
    // Distance and path queries on analysed.map; destroyed before it.
    std::unique_ptr<PathQueries> queries;
    Summary summary;
    std::vector<Base> bases;
    std::vector<StartLocation> startLocations;
    std::vector<Pair> pairs;
    std::vector<StartLocationPair> startLocationPairs;
    std::vector<Region> regions;
    std::vector<Choke> chokes;
    std::vector<Ramp> ramps;
    std::string sha256;
};

// The records of the map's figures (map_figures.h): the report's, the CSV's, the JSON's.
void fillPublicFigures(mapvane::Map::State& state);
