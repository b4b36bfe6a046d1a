// Clock names of the start locations: the direction of each from the centre of
// the playable area, as on a clock face with north at 12.
#pragma once

#include "model/map_analysis.h"

namespace mapvane_internal {

// Sets label ("5 o'clock") and clockNumber of every start location. When two
// start locations fall on the same hour, all are numbered 1, 2, ... in list order.
void assignClockPositions(MapAnalysis& map);

}  // namespace mapvane_internal
