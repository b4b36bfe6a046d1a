/*
 * Turns one full Ground search per start location into a share for each cell. The searches'
 * distance arrays are gathered first; each cell with a Ground node then reads its node index in
 * every array, and the two smallest distances give the share.
 */
#include "analysis/influence_grid.h"

#include "analysis/path_graph.h"
#include "analysis/shortest_paths.h"
#include "model/map_analysis.h"

namespace {

// The distance array of a full Ground search from each start location that has a
// node; the arrays live in the map's cache.
std::vector<const float*> startDistances(MapAnalysis& map) {
    std::vector<const float*> distances;
    for (const auto& start : map.startLocations) {
        PathNode* node = nodeAt(map, *start, Ground);
        if (!node) continue;
        ensureShortestPaths(map, *node, Ground);
        // Borrowed from the cache, which must keep these arrays while the grid is filled.
        distances.push_back(map.distanceCache[Ground][static_cast<std::size_t>(node->index)].get());
    }
    return distances;
}

float shareOf(const std::vector<const float*>& distances, int nodeIndex) {
    float nearest = unreachedDistance;
    float next = unreachedDistance;
    for (const float* run : distances) {
        const float d = run[nodeIndex];
        // The old nearest moves down to next. A tie falls to the branch below, so 40 and 40 give
        // 50.
        if (d < nearest) {
            next = nearest;
            nearest = d;
        } else if (d < next) {
            next = d;
        }
    }
    if (!(nearest < unreachedDistance)) return kNoShare;
    if (!(next < unreachedDistance)) return 100.0f;
    const float total = nearest + next;
    // Distances 30 and 90 give 100 * 90 / 120 = 75. The test avoids dividing by zero when both are
    // 0.
    return total > 0.0f ? 100.0f * next / total : 50.0f;
}

}  // namespace

std::vector<float> groundShareGrid(MapAnalysis& map) {
    std::vector<float> grid(static_cast<std::size_t>(map.playableWidth) * map.playableHeight,
                            kNoShare);
    const std::vector<const float*> distances = startDistances(map);
    if (distances.empty()) return grid;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            const PathNode* node = map.nodeTable[layerSlot(map.cellIndex(px, py), Ground)];
            if (node) grid[map.cellIndex(px, py)] = shareOf(distances, node->index);
        }
    }
    return grid;
}
