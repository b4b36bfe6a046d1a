// Ramps: a ramp element names its direction and the two ends of its low edge. The
// cliff rules left every ramp a wall; applying a ramp walks its low edge from one
// end to the other, reopens a band of cells across it (most of them without
// building) and blocks ground movement just beyond both ends so the ramp does not
// leak sideways.
#pragma once

#include "model/map_analysis.h"
#include "model/map_point.h"

namespace pugi {
class xml_node;
}

namespace mapvane_internal {

// A walk direction and its geometry; see kRampDirections.
struct RampDirection {
    bool diagonal = false;
    int stepX = 0, stepY = 0;  // straight ramps walk one step per iteration
    int sideX = 0, sideY = 0;  // across the ramp: the walk turned 90 degrees counterclockwise
    int endOffsetX = 0, endOffsetY = 0;  // added to the cells of both ends
};

constexpr int kRampDirectionCount = 8;
// At most this many iterations per ramp walk.
constexpr int kRampWalkLimit = 1000;

// The position inside text between its first "c=(" and the next ") w", read as
// "x, y" with each coordinate snapped to a whole number within 0.1 of it. False when
// the markers or the two numbers are missing, or a number is not a sane coordinate.
bool parseRampPoint(const MapFrame& frame, const char* text, MapPoint& point);

// Reopens the cells of one ramp element (any element name; attributes dir, leftLo,
// rightLo). Bad attributes are reported and the ramp is skipped; a diagonal walk
// that never arrives is reported and the ramp is left where it stopped.
void applyRamp(MapAnalysis& map, const pugi::xml_node& element);

}  // namespace mapvane_internal
