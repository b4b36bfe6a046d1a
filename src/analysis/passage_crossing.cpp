#include "analysis/passage_crossing.h"

#include <cmath>

#include "analysis/straight_distance.h"
#include "model/map_analysis.h"

namespace {

constexpr float kRayStep = 0.25f;

bool openAt(const MapAnalysis& map, const std::vector<std::uint8_t>& open, float x, float y) {
    const int px = static_cast<int>(std::floor(x - map.playableLowVertex.x));
    const int py = static_cast<int>(std::floor(y - map.playableLowVertex.y));
    return map.insidePlayable(px, py) && open[map.cellIndex(px, py)] != 0;
}

PlanePoint castRay(const MapAnalysis& map, const std::vector<std::uint8_t>& open, PlanePoint from, float dx, float dy) {
    // No ray is longer than the playable area's diagonal.
    const int steps = 4 * (map.playableWidth + map.playableHeight) + 4;
    PlanePoint at = from;
    for (int i = 1; i <= steps; ++i) {
        at = {from.x + dx * kRayStep * static_cast<float>(i), from.y + dy * kRayStep * static_cast<float>(i)};
        if (!openAt(map, open, at.x, at.y)) break;
    }
    return at;
}

}  // namespace

Crossing shortestCrossing(const MapAnalysis& map, const std::vector<std::uint8_t>& open,
                          PlanePoint through) {
    Crossing best;
    bool found = false;
    for (int i = 0; i < kCrossingDirections; ++i) {
        const double angle = 3.14159265358979 * i / kCrossingDirections;
        const float dx = static_cast<float>(std::cos(angle));
        const float dy = static_cast<float>(std::sin(angle));
        const PlanePoint a = castRay(map, open, through, dx, dy);
        const PlanePoint b = castRay(map, open, through, -dx, -dy);
        const float width = straightDistance(a.x, a.y, b.x, b.y);
        if (found && !(width < best.width)) continue;
        best = {{a, b}, width};
        found = true;
    }
    return best;
}
