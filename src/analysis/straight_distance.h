// Straight-line distance between two map positions, the way every analysis
// figure measures it: differences and squares in float, the root in double,
// rounded back to float.
#pragma once

#include <cmath>

#include "model/map_point.h"

namespace mapvane_internal {

inline float straightDistance(float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float squared = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

inline float straightDistance(const MapPoint& a, const MapPoint& b) {
    return straightDistance(a.x, a.y, b.x, b.y);
}

}  // namespace mapvane_internal
