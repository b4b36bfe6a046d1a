#include "analysis/start_distances.h"

#include "analysis/path_graph.h"
#include "analysis/path_queries.h"
#include "model/map_analysis.h"

std::vector<StartDistanceGrid> publishedStartDistances;

namespace {

std::vector<float> distancesFrom(const PathQueries& queries, const PathNode* source) {
    const MapAnalysis& map = queries.map();
    const std::size_t cells =
        static_cast<std::size_t>(map.playableWidth) * static_cast<std::size_t>(map.playableHeight);
    std::vector<float> grid(cells, unreachedDistance);
    if (!source) return grid;
    const std::vector<float> run = queries.distancesFrom(*source, Ground);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const PathNode* node = map.nodeTable[cell * kLayerCount + Ground];
        if (node) grid[cell] = run[static_cast<std::size_t>(node->index)];
    }
    return grid;
}

}  // namespace

std::vector<StartDistanceGrid> startDistanceGrids(const PathQueries& queries) {
    std::vector<StartDistanceGrid> grids;
    for (const auto& start : queries.map().startLocations) {
        PathNode* node = nodeAt(queries.map(), *start, Ground);
        grids.push_back(StartDistanceGrid{start->label, distancesFrom(queries, node)});
    }
    return grids;
}
