#include "analysis/passage_crossing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/straight_distance.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

struct Direction {
    float dx, dy;
};

// kCrossingDirections directions over half a turn, from east counterclockwise.
const std::array<Direction, kCrossingDirections>& crossingDirections() {
    static const std::array<Direction, kCrossingDirections> directions = [] {
        std::array<Direction, kCrossingDirections> made{};
        for (int i = 0; i < kCrossingDirections; ++i) {
            const double angle = 3.14159265358979 * i / kCrossingDirections;
            made[static_cast<std::size_t>(i)] = {static_cast<float>(std::cos(angle)),
                                                 static_cast<float>(std::sin(angle))};
        }
        return made;
    }();
    return directions;
}

bool openCell(const MapAnalysis& map, const std::vector<std::uint8_t>& open, int px, int py) {
    return map.insidePlayable(px, py) && open[map.cellIndex(px, py)] != 0;
}

// The distance along the ray to where it enters the first closed or outside cell,
// walking the cells it passes one by one (Amanatides and Woo's traversal); at most
// `limit`, as nothing longer can matter.
float rayLength(const MapAnalysis& map, const std::vector<std::uint8_t>& open, float x, float y,
                Direction d, float limit) {
    int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
    const int stepX = d.dx > 0.0f ? 1 : -1, stepY = d.dy > 0.0f ? 1 : -1;
    const float inf = 1.0e30f;
    const float deltaX = std::fabs(d.dx) > 1.0e-6f ? std::fabs(1.0f / d.dx) : inf;
    const float deltaY = std::fabs(d.dy) > 1.0e-6f ? std::fabs(1.0f / d.dy) : inf;
    float nextX = deltaX >= inf ? inf
                                : (stepX > 0 ? (static_cast<float>(px) + 1.0f - x)
                                             : (x - static_cast<float>(px))) *
                                      deltaX;
    float nextY = deltaY >= inf ? inf
                                : (stepY > 0 ? (static_cast<float>(py) + 1.0f - y)
                                             : (y - static_cast<float>(py))) *
                                      deltaY;
    for (;;) {
        float t = 0.0f;
        if (std::fabs(nextX - nextY) < 1.0e-5f) {
            // Through a corner exactly (a diagonal ray from a cell's centre does so at
            // every step): it touches the two side cells at a point only, so it goes
            // on into the diagonal cell unless that one is closed or both sides are.
            t = nextX;
            nextX += deltaX;
            nextY += deltaY;
            const bool sidesClosed =
                !openCell(map, open, px + stepX, py) && !openCell(map, open, px, py + stepY);
            px += stepX;
            py += stepY;
            if (t >= limit) return limit;
            if (sidesClosed || !openCell(map, open, px, py)) return t;
            continue;
        }
        if (nextX < nextY) {
            t = nextX;
            nextX += deltaX;
            px += stepX;
        } else {
            t = nextY;
            nextY += deltaY;
            py += stepY;
        }
        if (t >= limit) return limit;
        if (!openCell(map, open, px, py)) return t;
    }
}

}  // namespace

bool touchesOpenCell(const MapAnalysis& map, const std::vector<std::uint8_t>& open,
                     PlanePoint point) {
    const float x = point.x - map.playableLowVertex.x, y = point.y - map.playableLowVertex.y;
    for (const float cx : {std::floor(x), std::ceil(x) - 1.0f}) {
        for (const float cy : {std::floor(y), std::ceil(y) - 1.0f}) {
            if (openCell(map, open, static_cast<int>(cx), static_cast<int>(cy))) return true;
        }
    }
    return false;
}

Crossing shortestCrossing(const MapAnalysis& map, const std::vector<std::uint8_t>& open,
                          PlanePoint through) {
    // Playable coordinates: cell (px, py) spans [px, px + 1).
    const float x = through.x - map.playableLowVertex.x;
    const float y = through.y - map.playableLowVertex.y;
    const float longest = static_cast<float>(map.playableWidth + map.playableHeight) + 2.0f;
    struct Candidate {
        Direction d;
        float forward, backward, width, offset;
    };
    std::array<Candidate, kCrossingDirections> candidates{};
    std::size_t count = 0;
    float narrowest = longest;
    for (const Direction& d : crossingDirections()) {
        // A crossing longer than the narrowest so far (and its ties) cannot win: both
        // rays stop past it, so a ray cut short never passes for a tie.
        const float limit = count ? narrowest + 2.0f * kCrossingTie : longest;
        const float forward = rayLength(map, open, x, y, d, limit);
        if (count && !(forward < limit)) continue;
        const float backward = rayLength(map, open, x, y, Direction{-d.dx, -d.dy}, limit - forward);
        const float width = forward + backward;
        if (count && !(width < limit)) continue;
        candidates[count++] = {d, forward, backward, width, std::fabs(forward - backward)};
        narrowest = std::min(narrowest, width);
    }
    float nearest = longest;
    for (std::size_t i = 0; i < count; ++i) {
        if (candidates[i].width <= narrowest + kCrossingTie)
            nearest = std::min(nearest, candidates[i].offset);
    }
    Crossing best;
    int tied = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Candidate& c = candidates[i];
        if (c.width > narrowest + kCrossingTie || c.offset > nearest + kCrossingTie) continue;
        const std::array<PlanePoint, 2> ends{
            PlanePoint{through.x + c.d.dx * c.forward, through.y + c.d.dy * c.forward},
            PlanePoint{through.x - c.d.dx * c.backward, through.y - c.d.dy * c.backward}};
        if (tied == 0) {
            best.ends = ends;
            best.width = narrowest;
        }
        best.middle.x += (ends[0].x + ends[1].x) * 0.5f;
        best.middle.y += (ends[0].y + ends[1].y) * 0.5f;
        ++tied;
    }
    if (tied)
        best.middle = {best.middle.x / static_cast<float>(tied),
                       best.middle.y / static_cast<float>(tied)};
    return best;
}

}  // namespace mapvane_internal
