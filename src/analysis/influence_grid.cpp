#include "analysis/influence_grid.h"

#include "analysis/path_graph.h"
#include "analysis/path_queries.h"
#include "model/map_analysis.h"

namespace {

// The distances of a full Ground search from each start location that has a node.
std::vector<std::vector<float>> startDistances(const PathQueries& queries) {
    std::vector<std::vector<float>> distances;
    for (const auto& start : queries.map().startLocations) {
        PathNode* node = nodeAt(queries.map(), *start, Ground);
        if (node) distances.push_back(queries.distancesFrom(*node, Ground));
    }
    return distances;
}

float shareOf(const std::vector<std::vector<float>>& distances, int nodeIndex) {
    float nearest = unreachedDistance;
    float next = unreachedDistance;
    for (const std::vector<float>& run : distances) {
        const float d = run[static_cast<std::size_t>(nodeIndex)];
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
    return total > 0.0f ? 100.0f * next / total : 50.0f;
}

}  // namespace

std::vector<float> groundShareGrid(const PathQueries& queries) {
    const MapAnalysis& map = queries.map();
    std::vector<float> grid(static_cast<std::size_t>(map.playableWidth) * map.playableHeight,
                            kNoShare);
    const std::vector<std::vector<float>> distances = startDistances(queries);
    if (distances.empty()) return grid;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            const PathNode* node = map.nodeTable[layerSlot(map.cellIndex(px, py), Ground)];
            if (node) grid[map.cellIndex(px, py)] = shareOf(distances, node->index);
        }
    }
    return grid;
}
