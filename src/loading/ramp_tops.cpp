#include "loading/ramp_tops.h"

#include <algorithm>

namespace mapvane_internal {

namespace {

// How far along the row, beyond the cells the ramp reopened, the game's unbuildable row
// reaches: two cells at both ends of every straight ramp of BackwaterLE, BlueshiftLE and
// PersephoneAIE (where a cliff does not end it first), no step cell farther out.
constexpr int kShoulderReach = 2;

bool isStepCell(const MapAnalysis& map, int px, int py) {
    const int countX = map.playableVertexCountX;
    if (px + 1 >= countX || py + 1 >= map.playableVertexCountY) return false;
    const std::size_t v = static_cast<std::size_t>(px + py * countX);
    const std::uint8_t level = map.cliffLevels[v];
    return map.cliffLevels[v + 1] != level || map.cliffLevels[v + countX] != level ||
           map.cliffLevels[v + countX + 1] != level;
}

void blockBuildingCell(MapAnalysis& map, int px, int py) {
    map.setLayerCell(px, py, Buildable, 0);
    map.setLayerCell(px, py, TownHallBuildable, 0);
}

// True when a cell within kShoulderReach (either axis) was reopened by a ramp.
bool nearAReopenedCell(const MapAnalysis& map, const std::vector<std::uint8_t>& reopened, int px,
                       int py) {
    for (int y = std::max(py - kShoulderReach, 0);
         y <= std::min(py + kShoulderReach, map.playableHeight - 1); ++y) {
        for (int x = std::max(px - kShoulderReach, 0);
             x <= std::min(px + kShoulderReach, map.playableWidth - 1); ++x) {
            if (reopened[map.cellIndex(x, y)]) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> buildableCells(const MapAnalysis& map) {
    std::vector<std::uint8_t> cells(map.cellIndex(0, map.playableHeight), 0);
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            cells[map.cellIndex(px, py)] = map.isOpenCell(px, py, Buildable) ? 1 : 0;
        }
    }
    return cells;
}

void blockRampTops(MapAnalysis& map, const std::vector<std::uint8_t>& buildableBeforeRamps) {
    const std::size_t vertices =
        static_cast<std::size_t>(map.playableVertexCountX) * map.playableVertexCountY;
    if (map.cliffLevels.size() != vertices ||
        buildableBeforeRamps.size() != map.cellIndex(0, map.playableHeight)) {
        return;
    }
    std::vector<std::uint8_t> reopened = buildableCells(map);
    for (std::size_t cell = 0; cell < reopened.size(); ++cell) {
        reopened[cell] = reopened[cell] && !buildableBeforeRamps[cell];
    }
    std::vector<std::uint8_t> top = reopened;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            if (top[map.cellIndex(px, py)] || !map.isOpenCell(px, py, Buildable)) continue;
            if (isStepCell(map, px, py) && nearAReopenedCell(map, reopened, px, py)) {
                top[map.cellIndex(px, py)] = 1;
            }
        }
    }
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            if (top[map.cellIndex(px, py)]) blockBuildingCell(map, px, py);
        }
    }
}

}  // namespace mapvane_internal
