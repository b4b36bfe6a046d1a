// The Blink and Siege maps' rule: for every open cell, how many far cells can be
// reached only by jumping over an obstacle (counted twice). Worked out from the
// passability layers alone.
//
// Read in this order: walkLine (the cell walk every rule uses), then jumpValue (the
// plain reading of the rule, one target after another). jump_grid.h makes the same
// values fast, for whole maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/path_layer.h"

namespace mapvane_internal {

// Target distances of one jump map, in cells: targets from minR up to, but not
// reaching, maxR + 1.
struct JumpRange {
    int minR = 0;
    int maxR = 0;
};

constexpr JumpRange kBlinkRange{0, 8};
constexpr JumpRange kSiegeRange{10, 13};

// Targets within this many cells of the source on either axis never count.
constexpr int kNearBand = 2;
// What each counted target adds to its source's value.
constexpr float kTargetWeight = 2.0f;

// Whether target offset (dx, dy) lies in [minR, maxR + 1): its distance (the square
// root, in double, of the float sum of squares, rounded back to float) not below
// minR and its whole part not above maxR.
bool withinRange(int dx, int dy, int minR, int maxR);

// The eight shifts of a walk tried for a way around, sx outer, sy inner.
struct WalkShift {
    int sx;
    int sy;
};
constexpr WalkShift kWalkShifts[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                     {0, 1},   {1, -1}, {1, 0},  {1, 1}};

// The published layers of a map: seven bytes per playable cell, cell (x, y) layer L
// at layerSlot(x + y * width, L); non-zero is open.
struct PathingGrid {
    const std::uint8_t* pathing = nullptr;
    int width = 0;  // playable cells
    int height = 0;

    bool open(int x, int y, int layer) const {
        return pathing[layerSlot(static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width,
                                 layer)] != 0;
    }
};

// Visits whole cells on the line from (x0, y0) toward (x1, y1): the start is
// visited, the end is not. Straight lines step one cell at a time; other lines step
// along their longer axis, the other coordinate truncated from the line's float
// equation y = x * m + q. `visit(x, y)` returns false to stop the walk early.
template <typename Visit>
void walkLineUntil(int x0, int y0, int x1, int y1, Visit visit) {
    if (x0 == x1) {
        const int step = y1 > y0 ? 1 : -1;
        for (int y = y0; y != y1; y += step) {
            if (!visit(x0, y)) return;
        }
        return;
    }
    if (y0 == y1) {
        const int step = x1 > x0 ? 1 : -1;
        for (int x = x0; x != x1; x += step) {
            if (!visit(x, y0)) return;
        }
        return;
    }
    const float m = static_cast<float>(y0 - y1) / static_cast<float>(x0 - x1);
    const float q = static_cast<float>(y0) - static_cast<float>(x0) * m;
    if (m > -1.0f && m < 1.0f) {
        const int step = x1 > x0 ? 1 : -1;
        for (int x = x0; x != x1; x += step) {
            if (!visit(x, static_cast<int>(static_cast<float>(x) * m + q))) return;
        }
        return;
    }
    const float k = 1.0f / m;
    const int step = y1 > y0 ? 1 : -1;
    for (int y = y0; y != y1; y += step) {
        if (!visit(static_cast<int>((static_cast<float>(y) - q) * k), y)) return;
    }
}

// The whole walk, every cell visited.
template <typename Visit>
void walkLine(int x0, int y0, int x1, int y1, Visit visit) {
    walkLineUntil(x0, y0, x1, y1, [&](int x, int y) {
        visit(x, y);
        return true;
    });
}

// What a grid cost: the cells valued (open on GroundNoDestructibles) and the line
// walks made (for the plain reading the crossing and the shifted ones together).
struct JumpWork {
    long cells = 0;
    long walks = 0;
};

// The plain reading of the rule for cell (x, y): 0 for a cell blocked on
// GroundNoDestructibles; else 2 for every target at a distance from minR up to
// maxR that lies past an obstacle on GroundThroughResources (the walk meets a
// blocked cell and then an open one) with no walk shifted by one cell getting
// around it unblocked. Every walk runs to its end. `work`, when given, counts the
// cell and every walk.
float jumpValue(const PathingGrid& grid, int x, int y, int minR, int maxR,
                JumpWork* work = nullptr);

// Every cell's jumpValue, index x + y * width, one cell after another.
std::vector<float> plainJumpGrid(const PathingGrid& grid, const JumpRange& range,
                                 JumpWork* work = nullptr);

}  // namespace mapvane_internal
