// The Blink and Siege heat maps: for every open cell, how many far cells can be
// reached only by jumping over an obstacle (counted twice). Worked out from the
// published passability layers; needs no window.
//
// Read in this order: walkLine (the cell walk every rule uses), jumpValue (the
// plain reading of the rule, one target after another), then computeHeatGrid (the
// same values, made 64 cells at a time and shared out among threads by columns).
//
// Exactness: the fast grid visits the cells walkLine visits, deciding each step
// that the float equation could put in either of two cells with walkLine's own
// arithmetic, and counts by the same rule; it equals the plain one value for value.
#pragma once

#include <cstdint>
#include <vector>

// Target distances of one heat mode, in cells: targets from minR up to, but not
// reaching, maxR + 1.
struct HeatRange {
    int minR = 0;
    int maxR = 0;
};

constexpr HeatRange kBlinkRange{0, 8};
constexpr HeatRange kSiegeRange{10, 13};

// The published layers of a map: seven bytes per playable cell, cell (x, y) layer L
// at ((x + y * width) * 7 + L); non-zero is open.
struct PathingGrid {
    const std::uint8_t* pathing = nullptr;
    int width = 0;  // playable cells
    int height = 0;

    bool open(int x, int y, int layer) const {
        return pathing[(static_cast<long>(x) + static_cast<long>(y) * width) * 7 + layer] != 0;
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
struct HeatWork {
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
                HeatWork* work = nullptr);

// Every cell's jumpValue, index x + y * width, one cell after another.
std::vector<float> plainHeatGrid(const PathingGrid& grid, const HeatRange& range,
                                 HeatWork* work = nullptr);

// The same values as plainHeatGrid, made offset by offset: the walks of one
// target offset from 64 neighbouring cells of a row at once, and a target's
// shifted walks read from the unshifted walks of the neighbouring cells. Up to
// `threads` threads (1 or more) take blocks of 64 columns. `work`, when given,
// counts the cells and the 64-wide walks made.
std::vector<float> computeHeatGrid(const PathingGrid& grid, const HeatRange& range, int threads,
                                   HeatWork* work = nullptr);

// The threads computeHeatGrid is given in the window: one per core.
int heatThreadCount();

// The colour of a cell with a non-zero value: more targets, darker blue. Values
// above 254 are drawn as 254, so that the blue byte never wraps round to pale.
std::uint32_t heatColor(float value);
