// A map's grids over the whole map, as bots index them: one byte per cell (or
// vertex), row by row from the bottom row, so that the byte of cell (x, y) is at
// y * width + x. What the library's layer access, the Python module and the
// batch's grids.npz give.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/atomic_file.h"

namespace mapvane_internal {

struct MapAnalysis;

// width * height bytes: 1 where the layer is open, 0 where it is blocked or outside
// the playable area. The layer is one of the seven.
std::vector<std::uint8_t> wholeMapLayer(const MapAnalysis& map, int layer);

// (width + 1) * (height + 1) bytes, one per terrain vertex: the cliff level 0-3, and
// 0 outside the playable area's vertices, which the map leaves unread.
std::vector<std::uint8_t> wholeMapCliffLevels(const MapAnalysis& map);

// width * height numbers from one per playable cell (px + py * playableWidth), as
// the structure's regionOfCell and rampOfCell; 0 outside the playable area, and
// everywhere when the playable list is empty (no structure pass ran).
std::vector<std::int32_t> wholeMapNumbers(const MapAnalysis& map, const std::vector<int>& playable);

// Name of the batch's grids file.
constexpr const char* kGridsFileName = "grids.npz";

// The seven layers (named as the layer pictures: "Ground", ...) and the cliff levels
// ("height") as NumPy uint8 arrays [rows, columns] in one .npz file at the target;
// false with the reason.
bool writeGridsFile(const MapAnalysis& map, const FileTarget& target, std::string& reason);

}  // namespace mapvane_internal
