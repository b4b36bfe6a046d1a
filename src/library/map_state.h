// What a library Map holds: the analysed map, which owns every node the path
// queries read and whose figures (MapAnalysis::figures) are the public records, and
// the queries with their bounded cache.
#pragma once

#include <mapvane/map.h>

#include <memory>

#include "analysis/path_queries.h"
#include "job/analyse_map.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

struct mapvane::Map::State {
    AnalysedMap analysed;  // analysed.map is never null
    // Distance and path queries on analysed.map; destroyed before it.
    std::unique_ptr<PathQueries> queries;
};
