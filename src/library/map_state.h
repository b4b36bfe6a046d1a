// What a library Map holds: the analysed map, which owns every node and cache the
// path queries use, and whose figures (MapAnalysis::figures) are the public records.
#pragma once

#include <mapvane/map.h>

#include "job/analyse_map.h"

struct mapvane::Map::State {
    AnalysedMap analysed;  // analysed.map is never null
};
