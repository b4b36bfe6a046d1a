// "PaintedPathingLayer": pathing painted by hand over the terrain, one byte per
// triangle, eight triangles per cell, on a fixed 256 x 256-cell grid. Paint overrides
// the terrain and ramps; footprints, stamped later, override paint.
#pragma once

#include <cstdint>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

constexpr std::size_t kPaintedHeaderSize = 16;
constexpr std::size_t kPaintedTriangleCount = 0x80000;

// The whole-map cell of triangle byte n (counted after the header): rows of 2,048
// bytes in two runs of 1,024, four consecutive bytes per cell in a run.
inline int paintedCellX(std::size_t n) { return static_cast<int>((n % 1024) / 4); }
inline int paintedCellY(std::size_t n) { return static_cast<int>(n / 2048); }

// Applies the triangle bytes of the playable cells in file order (0 blocks, 1 opens,
// 0x80 and 0x82 keep, 0x81 forbids building). An unknown byte inside the playable area
// is skipped, the rest of the file applied, and each unknown value reported once with
// its count. A file too short changes nothing. 0 on success, -1 for a short file.
int applyPaintedPathing(const std::vector<std::uint8_t>& data, MapAnalysis& map);

constexpr char kPaintedPathingFileName[] = "PaintedPathingLayer";

// Reads "PaintedPathingLayer" from the map's files and applies it.
int readPaintedPathing(MapAnalysis& map, const MapFiles& files);

}  // namespace mapvane_internal
