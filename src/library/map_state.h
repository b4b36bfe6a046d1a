// What a library Map holds: the analysed map, which owns every node and cache the
// path queries use, and its figures as the public records.
#pragma once

#include <mapvane/map.h>

#include <string>
#include <vector>

#include "job/analyse_map.h"

struct mapvane::Map::State {
    AnalysedMap analysed;  // analysed.map is never null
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
