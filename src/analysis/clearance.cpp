#include "analysis/clearance.h"

#include <cmath>
#include <limits>

#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// Stands for "no blocked cell in this line yet"; far above any squared distance.
constexpr double kFar = 1.0e30;

// The 1-D squared distance transform of f (n values) into d: d[q] = min over p of
// (q - p)^2 + f[p], from the lower envelope of the parabolas. v and z are scratch
// of n and n + 1 entries.
void transformLine(const double* f, int n, double* d, int* v, double* z) {
    auto meet = [&](int p, int q) {
        return ((f[q] + static_cast<double>(q) * q) - (f[p] + static_cast<double>(p) * p)) /
               (2.0 * (q - p));
    };
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double s = meet(v[k], q);
        while (s <= z[k]) {
            --k;
            s = meet(v[k], q);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const double offset = q - v[k];
        d[q] = offset * offset + f[v[k]];
    }
}

}  // namespace

std::vector<float> cellClearance(const MapAnalysis& map, const std::vector<std::uint8_t>& open) {
    // A frame of blocked cells one wide around the playable area stands for outside.
    const int w = map.playableWidth + 2;
    const int h = map.playableHeight + 2;
    std::vector<double> grid(static_cast<std::size_t>(w) * h, 0.0);
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            if (open[map.cellIndex(px, py)]) {
                grid[static_cast<std::size_t>(px + 1 + (py + 1) * w)] = kFar;
            }
        }
    }
    const int longest = w > h ? w : h;
    std::vector<double> line(static_cast<std::size_t>(longest));
    std::vector<double> out(static_cast<std::size_t>(longest));
    std::vector<int> v(static_cast<std::size_t>(longest));
    std::vector<double> z(static_cast<std::size_t>(longest) + 1);
    for (int x = 0; x < w; ++x) {  // columns
        for (int y = 0; y < h; ++y) line[y] = grid[static_cast<std::size_t>(x + y * w)];
        transformLine(line.data(), h, out.data(), v.data(), z.data());
        for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(x + y * w)] = out[y];
    }
    for (int y = 0; y < h; ++y) {  // rows
        double* row = &grid[static_cast<std::size_t>(y) * w];
        transformLine(row, w, out.data(), v.data(), z.data());
        for (int x = 0; x < w; ++x) row[x] = out[x];
    }
    std::vector<float> clearance(static_cast<std::size_t>(map.playableWidth) * map.playableHeight);
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            const double squared = grid[static_cast<std::size_t>(px + 1 + (py + 1) * w)];
            clearance[map.cellIndex(px, py)] = static_cast<float>(std::sqrt(squared));
        }
    }
    return clearance;
}

}  // namespace mapvane_internal
