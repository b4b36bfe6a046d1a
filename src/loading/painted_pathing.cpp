#include "loading/painted_pathing.h"

#include <array>

#include "loading/map_files.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

constexpr const char* kName = kPaintedPathingFileName;

// A byte with its high bit set leaves the terrain's walking as it is; of those, 0x81
// also forbids building. 0x82 appears twice on BenchmarkerDashandTerminalLE, single
// triangles at the edge of strokes of unpathable paint, on void cells (cliff level 0)
// that the terrain closes on every layer; its bit names none of the seven layers, so it
// changes nothing, like 0x80.
// False for a byte that is no known triangle type.
bool paintTriangle(MapAnalysis& map, int px, int py, std::uint8_t value) {
    switch (value) {
        case 0x00:
            map.setAllLayersCell(px, py, 0);
            return true;
        case 0x01:
            map.setAllLayersCell(px, py, 1);
            return true;
        case 0x80:
        case 0x82:
            return true;
        case 0x81:
            map.setLayerCell(px, py, Buildable, 0);
            map.setLayerCell(px, py, TownHallBuildable, 0);
            return true;
        default:
            return false;
    }
}

// How many bytes of each unknown value were skipped, said once per value.
void reportUnknownBytes(const std::array<std::size_t, 256>& unknownCounts) {
    for (std::size_t value = 0; value < unknownCounts.size(); ++value) {
        if (unknownCounts[value] == 0) continue;
        logWarning("Unknown triangle type 0x%02zX in %s, %zu byte(s) skipped.\n", value, kName,
                   unknownCounts[value]);
    }
}

}  // namespace

int applyPaintedPathing(const std::vector<std::uint8_t>& data, MapAnalysis& map) {
    if (data.size() < kPaintedHeaderSize + kPaintedTriangleCount) {
        logWarning("%s is invalid.\n", kName);
        return -1;
    }
    std::array<std::size_t, 256> unknownCounts{};
    for (std::size_t n = 0; n < kPaintedTriangleCount; ++n) {
        const int px = paintedCellX(n) - map.frame.left;
        const int py = paintedCellY(n) - map.frame.bottom;
        if (!map.insidePlayable(px, py)) continue;
        const std::uint8_t value = data[kPaintedHeaderSize + n];
        if (!paintTriangle(map, px, py, value)) ++unknownCounts[value];
    }
    reportUnknownBytes(unknownCounts);
    return 0;
}

int readPaintedPathing(MapAnalysis& map, const MapFiles& files) {
    std::vector<std::uint8_t> data;
    if (readMapFile(files, kName, data) != 0) return -1;
    return applyPaintedPathing(data, map);
}

}  // namespace mapvane_internal
