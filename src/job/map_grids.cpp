/*
 * Spreads the map's playable-area data over grids that cover the whole map, and packs the layers
 * and cliff levels into one file. Each builder starts from a zero-filled grid and copies the
 * playable rectangle in at its offset, so the margin stays 0. Rows run from the bottom up.
 */
#include "job/map_grids.h"

#include "job/npz_file.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

std::vector<std::uint8_t> wholeMapLayer(const MapAnalysis& map, int layer) {
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(map.width) * map.height, 0);
    const int x0 = map.playableLowCell.cellX;
    const int y0 = map.playableLowCell.cellY;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            // With a low cell of (10, 5) and a map width of 200, playable cell (2, 1) lands at 12
            // + 6 * 200 = 1212.
            const std::size_t cell =
                static_cast<std::size_t>(x0 + px) + static_cast<std::size_t>(y0 + py) * map.width;
            grid[cell] = map.isOpenCell(px, py, layer) ? 1 : 0;
        }
    }
    return grid;
}

std::vector<std::int32_t> wholeMapNumbers(const MapAnalysis& map,
                                          const std::vector<int>& playable) {
    std::vector<std::int32_t> grid(static_cast<std::size_t>(map.width) * map.height, 0);
    // A list of the wrong size, an empty one included, can't be indexed by playable cell, so the
    // answer is all zeros.
    if (playable.size() != static_cast<std::size_t>(map.playableWidth) * map.playableHeight)
        return grid;
    const int x0 = map.playableLowCell.cellX;
    const int y0 = map.playableLowCell.cellY;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            grid[static_cast<std::size_t>(x0 + px) +
                 static_cast<std::size_t>(y0 + py) * map.width] = playable[map.cellIndex(px, py)];
        }
    }
    return grid;
}

std::vector<std::uint8_t> wholeMapCliffLevels(const MapAnalysis& map) {
    // There is one more vertex than cells along each side, so rows here are width + 1 long; using
    // the cell width would shear the grid.
    const std::size_t rowLength = static_cast<std::size_t>(map.width) + 1;
    std::vector<std::uint8_t> grid(rowLength * (static_cast<std::size_t>(map.height) + 1), 0);
    if (map.cliffLevels.empty()) return grid;
    const int vx0 = map.playableLowVertex.vertexX;
    const int vy0 = map.playableLowVertex.vertexY;
    for (int vy = 0; vy < map.playableVertexCountY; ++vy) {
        for (int vx = 0; vx < map.playableVertexCountX; ++vx) {
            const std::size_t vertex =
                static_cast<std::size_t>(vx0 + vx) + static_cast<std::size_t>(vy0 + vy) * rowLength;
            // The source is packed by the playable vertex count per row and the target by the
            // whole map's, hence the two different strides.
            grid[vertex] =
                map.cliffLevels[static_cast<std::size_t>(vx + vy * map.playableVertexCountX)];
        }
    }
    return grid;
}

bool writeGridsFile(const MapAnalysis& map, const FileTarget& target, std::string& reason) {
    std::vector<NpyArray> arrays;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        arrays.push_back({kLayerNames[layer], map.height, map.width, wholeMapLayer(map, layer)});
    }
    // Sizes are given rows first, and must match the length of the grid beside them: height + 1
    // rows of width + 1 vertices.
    arrays.push_back({"height", map.height + 1, map.width + 1, wholeMapCliffLevels(map)});
    return writeNpzFile(arrays, target, reason);
}

}  // namespace mapvane_internal
