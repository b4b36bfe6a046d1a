/*
 * Turns each start location's Ground search, whose distances are held by node, into a grid held by
 * playable cell, using the cell-to-node table of the map.
 */
#include "analysis/start_distances.h"

#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

std::vector<float> gridFrom(PathSearch& search, const PathNode* source) {
    const MapAnalysis& map = search.map;
    const std::size_t cells =
        static_cast<std::size_t>(map.playableWidth) * static_cast<std::size_t>(map.playableHeight);
    // Cells without a Ground node keep this value, as does the whole grid when the start location
    // has no node.
    std::vector<float> grid(cells, unreachedDistance);
    if (!source) return grid;
    const std::vector<float>& distances = distancesFrom(search, *source, Ground);
    // Grid and cellNodes share one cell numbering, so one index serves both.
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const int node = map.cellNodes[Ground][cell];
        if (node != kNoNode) grid[cell] = distances[static_cast<std::size_t>(node)];
    }
    return grid;
}

}  // namespace

std::vector<StartDistanceGrid> startDistanceGrids(PathSearch& search) {
    std::vector<StartDistanceGrid> grids;
    for (const auto& start : search.map.startLocations) {
        const PathNode* node = nodeAt(search.map, *start, Ground);
        grids.push_back(StartDistanceGrid{start->label, gridFrom(search, node)});
    }
    return grids;
}

}  // namespace mapvane_internal
