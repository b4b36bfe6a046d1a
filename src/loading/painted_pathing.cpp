#include "loading/painted_pathing.h"

#include "loading/map_files.h"
#include "model/log.h"

namespace {

constexpr const char* kName = kPaintedPathingFileName;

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
            return true;
        case 0x81:
            map.setLayerCell(px, py, Buildable, 0);
            map.setLayerCell(px, py, TownHallBuildable, 0);
            return true;
        default:
            return false;
    }
}

}  // namespace

int applyPaintedPathing(const std::vector<std::uint8_t>& data, MapAnalysis& map) {
    if (data.size() < kPaintedHeaderSize + kPaintedTriangleCount) {
        logWarning("%s is invalid.\n", kName);
        return -1;
    }
    for (std::size_t n = 0; n < kPaintedTriangleCount; ++n) {
        const int px = paintedCellX(n) - playableLeft;
        const int py = paintedCellY(n) - playableBottom;
        if (!map.insidePlayable(px, py)) continue;
        if (!paintTriangle(map, px, py, data[kPaintedHeaderSize + n])) {
            logError("Unknown triangle type in %s.\n", kName);
            return -1;
        }
    }
    return 0;
}

int readPaintedPathing(MapAnalysis& map, const MapFiles& files) {
    std::vector<std::uint8_t> data;
    if (readMapFile(files, kName, data) != 0) return -1;
    return applyPaintedPathing(data, map);
}
