#include "analysis/start_distances.h"

#include "analysis/path_graph.h"
#include "analysis/shortest_paths.h"
#include "model/map_analysis.h"

namespace {

std::vector<float> distancesFrom(MapAnalysis& map, const PathNode* source) {
    const std::size_t cells =
        static_cast<std::size_t>(map.playableWidth) * static_cast<std::size_t>(map.playableHeight);
    std::vector<float> grid(cells, unreachedDistance);
    if (!source) return grid;
    const float* run = map.distanceCache[Ground][static_cast<std::size_t>(source->index)].get();
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const PathNode* node = map.nodeTable[cell * kLayerCount + Ground];
        if (node) grid[cell] = run[node->index];
    }
    return grid;
}

}  // namespace

std::vector<StartDistanceGrid> startDistanceGrids(MapAnalysis& map) {
    std::vector<StartDistanceGrid> grids;
    for (const auto& start : map.startLocations) {
        PathNode* node = nodeAt(map, *start, Ground);
        if (node) ensureShortestPaths(map, *node, Ground);
        grids.push_back(StartDistanceGrid{start->label, distancesFrom(map, node)});
    }
    return grids;
}
