/*
 * Scores a cell by the targets around it that a straight walk reaches only across an obstacle,
 * with no clear parallel walk beside it. Each target passes the cheap range and openness tests
 * first, then the direct walk, and only a crossed walk leads to the shifted ones. Start and target
 * are tested on GroundNoDestructibles, but the cells along the walks on GroundThroughResources.
 * The optional work counter tallies open start cells and walks made without affecting the values.
 */
#include "analysis/jump_rule.h"

#include <cmath>
#include <cstdlib>

#include "model/path_layer.h"

namespace mapvane_internal {

namespace {

// Square root in double of the float sum, rounded back to float.
float targetDistance(int dx, int dy) {
    const float squared = static_cast<float>(dx * dx + dy * dy);
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

bool insideGrid(int width, int height, int x, int y) {
    return x >= 0 && x < width && y >= 0 && y < height;
}

// ---- the plain reading: every walk to its end ----

bool plainCrossesObstacle(const PathingGrid& grid, int x, int y, int tx, int ty) {
    int blocked = 0;
    bool crossed = false;
    walkLine(x, y, tx, ty, [&](int cx, int cy) {
        if (!grid.open(cx, cy, GroundThroughResources)) {
            ++blocked;
        } else if (blocked >= 1) {
            // Needs an open cell after a blocked one, so a walk that is blocked up to its last
            // visited cell is not crossed.
            crossed = true;
        }
    });
    return crossed;
}

bool plainHasWayAround(const PathingGrid& grid, int x, int y, int tx, int ty, JumpWork* work) {
    bool wayAround = false;
    for (const WalkShift& s : kWalkShifts) {
        // Both ends must stay inside the grid; a shift that pushes either one out is no way
        // around.
        if (!insideGrid(grid.width, grid.height, x + s.sx, y + s.sy) ||
            !insideGrid(grid.width, grid.height, tx + s.sx, ty + s.sy)) {
            continue;
        }
        if (work) ++work->walks;
        int blocked = 0;
        walkLine(x + s.sx, y + s.sy, tx + s.sx, ty + s.sy, [&](int cx, int cy) {
            if (!grid.open(cx, cy, GroundThroughResources)) ++blocked;
        });
        // The loop runs on after a hit, so work counts the walks of all valid shifts.
        if (blocked == 0) wayAround = true;
    }
    return wayAround;
}

}  // namespace

bool withinRange(int dx, int dy, int minR, int maxR) {
    const float d = targetDistance(dx, dy);
    // The lower bound takes the exact distance, the upper one its floor. With minR and maxR both
    // 8, offset (6, 6) at about 8.49 passes, while (5, 6) at about 7.81 is too near.
    return !(d < static_cast<float>(minR)) && !(std::floor(d) > static_cast<float>(maxR));
}

float jumpValue(const PathingGrid& grid, int x, int y, int minR, int maxR, JumpWork* work) {
    if (!grid.open(x, y, GroundNoDestructibles)) return 0.0f;
    if (work) ++work->cells;
    float sum = 0.0f;
    for (int dx = -maxR; dx <= maxR; ++dx) {
        for (int dy = -maxR; dy <= maxR; ++dy) {
            const int tx = x + dx;
            const int ty = y + dy;
            // Targets in column or row 0 are left out, though starts and shifted walks may use
            // them.
            if (std::abs(dx) <= kNearBand || std::abs(dy) <= kNearBand || tx <= 0 ||
                tx >= grid.width || ty <= 0 || ty >= grid.height ||
                !grid.open(tx, ty, GroundNoDestructibles) || !withinRange(dx, dy, minR, maxR)) {
                continue;
            }
            if (work) ++work->walks;
            if (!plainCrossesObstacle(grid, x, y, tx, ty)) continue;
            if (!plainHasWayAround(grid, x, y, tx, ty, work)) sum += kTargetWeight;
        }
    }
    return sum;
}

std::vector<float> plainJumpGrid(const PathingGrid& grid, const JumpRange& range, JumpWork* work) {
    std::vector<float> values(static_cast<std::size_t>(grid.width) * grid.height, 0.0f);
    for (int x = 0; x < grid.width; ++x) {
        for (int y = 0; y < grid.height; ++y) {
            values[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * grid.width] =
                jumpValue(grid, x, y, range.minR, range.maxR, work);
        }
    }
    return values;
}

}  // namespace mapvane_internal
