/*
 * Reads and writes the map's per-cell passability bytes, counts the open cells per layer and looks
 * up cliff levels. Point versions unpack the playable cell coordinates and pass them to the cell
 * versions, so the bounds check sits in one place for reads and one for writes. A read out of
 * bounds throws, while a write out of bounds does nothing.
 */
#include "model/map_analysis.h"

#include <utility>

#include "model/log.h"

namespace mapvane_internal {

MapAnalysis::MapAnalysis(std::string directory, std::string baseName, std::string fileName,
                         std::shared_ptr<const Configuration> loadedWith)
    : settings(std::move(loadedWith)),
      mapDirectory(std::move(directory)),
      mapBaseName(std::move(baseName)),
      mapFileName(std::move(fileName)) {}

void MapAnalysis::countPassable() {
    // Starting from zero lets a second call recount rather than add; later layer writes do not
    // update the counts.
    passableCount.fill(0);
    for (int py = 0; py < playableHeight; ++py) {
        for (int px = 0; px < playableWidth; ++px) {
            for (int layer = 0; layer < kLayerCount; ++layer) {
                if (isOpenCell(px, py, layer)) ++passableCount[layer];
            }
        }
    }
}

bool MapAnalysis::isOpenCell(int px, int py, int layer) const {
    // The period after the newline is part of the message.
    if (!insidePlayable(px, py))
        analysisFault("Attempt to access data from unplayable cell (%d, %d).\n", px, py);
    // Without the check above, px = 10 on a playable width of 10 would read cell (0, py + 1),
    // since both have the same index.
    return pathing[layerSlot(cellIndex(px, py), layer)] != 0;
}

bool MapAnalysis::isOpen(const MapPoint& point, int layer) const {
    return isOpenCell(point.playableCellX, point.playableCellY, layer);
}

void MapAnalysis::setLayerCell(int px, int py, int layer, std::uint8_t value) {
    if (insidePlayable(px, py)) pathing[layerSlot(cellIndex(px, py), layer)] = value;
}

void MapAnalysis::setAllLayersCell(int px, int py, std::uint8_t value) {
    for (int layer = 0; layer < kLayerCount; ++layer) setLayerCell(px, py, layer, value);
}

void MapAnalysis::setLayer(const MapPoint& point, int layer, std::uint8_t value) {
    setLayerCell(point.playableCellX, point.playableCellY, layer, value);
}

void MapAnalysis::setAllLayers(const MapPoint& point, std::uint8_t value) {
    setAllLayersCell(point.playableCellX, point.playableCellY, value);
}

void MapAnalysis::blockMovement(const MapPoint& point) {
    // Both building layers are included, so a cell blocked here needs no blockBuilding as well.
    for (int layer :
         {GroundNoDestructibles, Ground, GroundThroughResources, Buildable, TownHallBuildable}) {
        setLayer(point, layer, 0);
    }
}

void MapAnalysis::blockBuilding(const MapPoint& point) {
    setLayer(point, Buildable, 0);
    setLayer(point, TownHallBuildable, 0);
}

std::uint8_t MapAnalysis::cliffLevelAt(const MapPoint& point) const {
    const int vx = point.playableVertexX;
    const int vy = point.playableVertexY;
    // Tested against vertex counts, not cell counts; the empty test covers a call before the
    // levels are read.
    if (vx < 0 || vx >= playableVertexCountX || vy < 0 || vy >= playableVertexCountY ||
        cliffLevels.empty()) {
        logError("Attempt to access data from unplayable terrain (%d, %d)\n", vx, vy);
        // 0 is also a real level, so the result alone does not show the failure.
        return 0;
    }
    return cliffLevels[static_cast<std::size_t>(vx + vy * playableVertexCountX)];
}

}  // namespace mapvane_internal
