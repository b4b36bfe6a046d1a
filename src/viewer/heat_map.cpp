#include "viewer/heat_map.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "job/path_layer.h"

namespace {

constexpr int kNearBand = 2;  // targets within two cells of either axis never count
constexpr float kTargetsWeight = 2.0f;
constexpr float kDarkestValue = 254.0f;
constexpr std::uint32_t kHeatBase = 0xFF6C6C00u;

// Square root in double of the float sum, rounded back to float.
float targetDistance(int dx, int dy) {
    const float squared = static_cast<float>(dx * dx + dy * dy);
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

bool withinRange(int dx, int dy, int minR, int maxR) {
    const float d = targetDistance(dx, dy);
    return !(d < static_cast<float>(minR)) && !(std::floor(d) > static_cast<float>(maxR));
}

bool insideGrid(int width, int height, int x, int y) {
    return x >= 0 && x < width && y >= 0 && y < height;
}

// The eight shifts of a walk, sx outer, sy inner.
struct Shift {
    int sx;
    int sy;
};
constexpr Shift kShifts[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

// ---- the plain reading: every walk to its end ----

bool plainCrossesObstacle(const PathingGrid& grid, int x, int y, int tx, int ty) {
    int blocked = 0;
    bool crossed = false;
    walkLine(x, y, tx, ty, [&](int cx, int cy) {
        if (!grid.open(cx, cy, GroundThroughResources)) {
            ++blocked;
        } else if (blocked >= 1) {
            crossed = true;
        }
    });
    return crossed;
}

bool plainHasWayAround(const PathingGrid& grid, int x, int y, int tx, int ty, HeatWork* work) {
    bool wayAround = false;
    for (const Shift& s : kShifts) {
        if (!insideGrid(grid.width, grid.height, x + s.sx, y + s.sy) ||
            !insideGrid(grid.width, grid.height, tx + s.sx, ty + s.sy)) {
            continue;
        }
        if (work) ++work->walks;
        int blocked = 0;
        walkLine(x + s.sx, y + s.sy, tx + s.sx, ty + s.sy, [&](int cx, int cy) {
            if (!grid.open(cx, cy, GroundThroughResources)) ++blocked;
        });
        if (blocked == 0) wayAround = true;
    }
    return wayAround;
}

// ---- the fast reading ----

struct Offset {
    int dx;
    int dy;
};

// The offsets every cell tries, in the plain reading's order (dx outer, dy inner),
// without those that no cell counts.
std::vector<Offset> targetOffsets(const HeatRange& range) {
    std::vector<Offset> offsets;
    for (int dx = -range.maxR; dx <= range.maxR; ++dx) {
        for (int dy = -range.maxR; dy <= range.maxR; ++dy) {
            if (std::abs(dx) <= kNearBand || std::abs(dy) <= kNearBand) continue;
            if (withinRange(dx, dy, range.minR, range.maxR)) offsets.push_back({dx, dy});
        }
    }
    return offsets;
}

// The two layers the rule reads, one byte per cell, and a summed-area table of the
// cells blocked on GroundThroughResources. A walk never leaves the box of its two
// ends widened by one cell (its truncated coordinate lies within rounding of the
// exact line), so a widened box without blocked cells answers the walk unwalked.
struct FastGrid {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ground;   // GroundNoDestructibles open
    std::vector<std::uint8_t> through;  // GroundThroughResources open
    std::vector<int> blockedBelow;      // (width + 1) x (height + 1) prefix sums

    bool groundOpen(int x, int y) const { return ground[index(x, y)] != 0; }
    bool throughOpen(int x, int y) const { return through[index(x, y)] != 0; }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width;
    }
    int prefix(int x, int y) const {
        return blockedBelow[static_cast<std::size_t>(x) +
                            static_cast<std::size_t>(y) * (width + 1)];
    }
    // Whether the walk between the two points can meet no blocked cell.
    bool boxClear(int x0, int y0, int x1, int y1) const {
        const int left = std::max(std::min(x0, x1) - 1, 0);
        const int right = std::min(std::max(x0, x1) + 1, width - 1);
        const int bottom = std::max(std::min(y0, y1) - 1, 0);
        const int top = std::min(std::max(y0, y1) + 1, height - 1);
        return prefix(right + 1, top + 1) - prefix(left, top + 1) - prefix(right + 1, bottom) +
                   prefix(left, bottom) ==
               0;
    }
};

FastGrid makeFastGrid(const PathingGrid& grid) {
    FastGrid fast;
    fast.width = grid.width;
    fast.height = grid.height;
    const std::size_t cells = static_cast<std::size_t>(grid.width) * grid.height;
    fast.ground.resize(cells);
    fast.through.resize(cells);
    fast.blockedBelow.assign(static_cast<std::size_t>(grid.width + 1) * (grid.height + 1), 0);
    for (int y = 0; y < grid.height; ++y) {
        int rowBlocked = 0;
        for (int x = 0; x < grid.width; ++x) {
            fast.ground[fast.index(x, y)] = grid.open(x, y, GroundNoDestructibles) ? 1 : 0;
            const bool through = grid.open(x, y, GroundThroughResources);
            fast.through[fast.index(x, y)] = through ? 1 : 0;
            rowBlocked += through ? 0 : 1;
            const std::size_t at = static_cast<std::size_t>(x + 1) +
                                   static_cast<std::size_t>(y + 1) * (grid.width + 1);
            fast.blockedBelow[at] = fast.prefix(x + 1, y) + rowBlocked;
        }
    }
    return fast;
}

// A blocked cell and then an open one: the walk stops at that open cell.
bool fastCrossesObstacle(const FastGrid& grid, int x, int y, int tx, int ty, long& walks) {
    if (grid.boxClear(x, y, tx, ty)) return false;
    ++walks;
    bool blocked = false;
    bool crossed = false;
    walkLineUntil(x, y, tx, ty, [&](int cx, int cy) {
        if (!grid.throughOpen(cx, cy)) {
            blocked = true;
        } else if (blocked) {
            crossed = true;
        }
        return !crossed;
    });
    return crossed;
}

// A shifted walk is unblocked only if it meets no blocked cell: it stops at the
// first one, and the shifts stop at the first unblocked walk.
bool fastHasWayAround(const FastGrid& grid, int x, int y, int tx, int ty, long& walks) {
    for (const Shift& s : kShifts) {
        const int sx = x + s.sx, sy = y + s.sy, ex = tx + s.sx, ey = ty + s.sy;
        if (!insideGrid(grid.width, grid.height, sx, sy) ||
            !insideGrid(grid.width, grid.height, ex, ey)) {
            continue;
        }
        if (grid.boxClear(sx, sy, ex, ey)) return true;
        ++walks;
        bool blocked = false;
        walkLineUntil(sx, sy, ex, ey, [&](int cx, int cy) {
            blocked = !grid.throughOpen(cx, cy);
            return !blocked;
        });
        if (!blocked) return true;
    }
    return false;
}

float fastJumpValue(const FastGrid& grid, const std::vector<Offset>& offsets, int x, int y,
                    HeatWork& work) {
    if (!grid.groundOpen(x, y)) return 0.0f;
    ++work.cells;
    float sum = 0.0f;
    for (const Offset& offset : offsets) {
        const int tx = x + offset.dx;
        const int ty = y + offset.dy;
        if (tx <= 0 || tx >= grid.width || ty <= 0 || ty >= grid.height) continue;
        if (!grid.groundOpen(tx, ty)) continue;
        if (!fastCrossesObstacle(grid, x, y, tx, ty, work.walks)) continue;
        if (!fastHasWayAround(grid, x, y, tx, ty, work.walks)) sum += kTargetsWeight;
    }
    return sum;
}

// The columns go to whichever thread asks next, so that threads given the map's
// empty edges do not wait for those given its middle.
void fillColumns(const FastGrid& grid, const std::vector<Offset>& offsets,
                 std::atomic<int>& nextColumn, std::vector<float>& values, HeatWork& work) {
    for (int x = nextColumn++; x < grid.width; x = nextColumn++) {
        for (int y = 0; y < grid.height; ++y) {
            values[grid.index(x, y)] = fastJumpValue(grid, offsets, x, y, work);
        }
    }
}

}  // namespace

float jumpValue(const PathingGrid& grid, int x, int y, int minR, int maxR, HeatWork* work) {
    if (!grid.open(x, y, GroundNoDestructibles)) return 0.0f;
    if (work) ++work->cells;
    float sum = 0.0f;
    for (int dx = -maxR; dx <= maxR; ++dx) {
        for (int dy = -maxR; dy <= maxR; ++dy) {
            const int tx = x + dx;
            const int ty = y + dy;
            if (std::abs(dx) <= kNearBand || std::abs(dy) <= kNearBand || tx <= 0 ||
                tx >= grid.width || ty <= 0 || ty >= grid.height ||
                !grid.open(tx, ty, GroundNoDestructibles) || !withinRange(dx, dy, minR, maxR)) {
                continue;
            }
            if (work) ++work->walks;
            if (!plainCrossesObstacle(grid, x, y, tx, ty)) continue;
            if (!plainHasWayAround(grid, x, y, tx, ty, work)) sum += kTargetsWeight;
        }
    }
    return sum;
}

std::vector<float> plainHeatGrid(const PathingGrid& grid, const HeatRange& range, HeatWork* work) {
    std::vector<float> values(static_cast<std::size_t>(grid.width) * grid.height, 0.0f);
    for (int x = 0; x < grid.width; ++x) {
        for (int y = 0; y < grid.height; ++y) {
            values[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * grid.width] =
                jumpValue(grid, x, y, range.minR, range.maxR, work);
        }
    }
    return values;
}

std::vector<float> computeHeatGrid(const PathingGrid& grid, const HeatRange& range, int threads,
                                   HeatWork* work) {
    std::vector<float> values(static_cast<std::size_t>(grid.width) * grid.height, 0.0f);
    if (values.empty()) return values;
    const FastGrid fast = makeFastGrid(grid);
    const std::vector<Offset> offsets = targetOffsets(range);
    const int helpers = std::max(1, std::min(threads, grid.width)) - 1;
    std::vector<HeatWork> works(static_cast<std::size_t>(helpers) + 1);
    std::atomic<int> nextColumn{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < helpers; ++t) {
        HeatWork& own = works[static_cast<std::size_t>(t) + 1];
        pool.emplace_back([&fast, &offsets, &nextColumn, &values, &own] {
            fillColumns(fast, offsets, nextColumn, values, own);
        });
    }
    fillColumns(fast, offsets, nextColumn, values, works[0]);
    for (std::thread& thread : pool) thread.join();
    if (work) {
        for (const HeatWork& part : works) {
            work->cells += part.cells;
            work->walks += part.walks;
        }
    }
    return values;
}

int heatThreadCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

std::uint32_t heatColor(float value) {
    const float shown = std::min(value, kDarkestValue);
    const std::uint32_t blue = static_cast<std::uint32_t>(static_cast<int>(shown * 255.0f)) & 0xFFu;
    return kHeatBase + blue;
}
