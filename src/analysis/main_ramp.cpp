/*
 * Sorts the ground around a start location's main ramp into an upper and a lower edge. The ramp's
 * open, unbuildable cells form a mask that a Ground flood from the start location cannot enter, so
 * the cells it reaches are the main's side. One scan around the ramp then sorts cells by that side
 * and by cliff level. An early return leaves found false.
 */
#include "analysis/main_ramp.h"

#include <algorithm>
#include <cstdlib>

#include "model/cell_flood.h"

namespace mapvane_internal {

namespace {

// The cells the start location reaches on Ground, eight-connected, without stepping
// on the ramp: a mask over the playable cells.
std::vector<char> mainSideOf(const MapAnalysis& map, const StartLocation& start,
                             const std::vector<char>& inRamp, CellFlood& flood) {
    std::vector<char> reached(inRamp.size(), 0);
    const int home = static_cast<int>(map.cellIndex(start.playableCellX, start.playableCellY));
    // A start location on the ramp itself has no side: the mask stays all zero, no top cell can
    // follow, and the ramp ends as not found.
    if (inRamp[static_cast<std::size_t>(home)]) return reached;
    beginFlood(flood, inRamp.size());
    seedFlood(flood, home);
    spreadFlood<FloodOrder::BreadthFirst>(
        flood, playableGrid(map), kEightStepsByRow,
        [&](int cell) {
            // Ramp cells are open on Ground, yet must block here, or the flood would run down the
            // ramp and mark the lower ground too.
            return !inRamp[static_cast<std::size_t>(cell)] && cellOpen(map, cell, Ground);
        },
        AnyDiagonal{},
        [&](int cell) {
            reached[static_cast<std::size_t>(cell)] = 1;
            return false;
        });
    return reached;
}

// The cell itself is among the nine tested, so a ramp cell passes as well; the caller has to rule
// those out first.
bool besideRamp(const MapAnalysis& map, const std::vector<char>& inRamp, int px, int py) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (map.insidePlayable(nx, ny) && inRamp[map.cellIndex(nx, ny)]) return true;
        }
    }
    return false;
}

}  // namespace

// Corners are indexed by vertices per row, not cells: with 5 vertices a row, cell (1, 2) has
// corners 11, 12, 16 and 17. Needs filled cliffLevels and a cell inside the playable area.
int cellLevel(const MapAnalysis& map, int px, int py) {
    const int row = map.playableVertexCountX;
    const std::size_t corner = static_cast<std::size_t>(px + py * row);
    const std::size_t step = static_cast<std::size_t>(row);
    return std::max({map.cliffLevels[corner], map.cliffLevels[corner + 1],
                     map.cliffLevels[corner + step], map.cliffLevels[corner + step + 1]});
}

MainRamp findMainRamp(const MapAnalysis& map, const StartLocation& start) {
    CellFlood flood;
    return findMainRamp(map, start, flood);
}

MainRamp findMainRamp(const MapAnalysis& map, const StartLocation& start, CellFlood& flood) {
    MainRamp ramp;
    // Ramp numbers start at 1, with 0 for none, so number n sits at index n - 1.
    if (start.mainRamp <= 0 ||
        static_cast<std::size_t>(start.mainRamp) > map.structure.ramps.size()) {
        return ramp;
    }
    if (map.cliffLevels.empty() || !map.insidePlayable(start.playableCellX, start.playableCellY))
        return ramp;
    const Ramp& structureRamp = map.structure.ramps[static_cast<std::size_t>(start.mainRamp - 1)];
    // Buildings may stand on the ramp's buildable cells: the wall's ramp is the rest.
    for (int cell : structureRamp.cells) {
        const int px = cell % map.playableWidth, py = cell / map.playableWidth;
        if (map.isOpenCell(px, py, Ground) && !map.isOpenCell(px, py, Buildable))
            ramp.cells.push_back(cell);
    }
    ramp.mainLevel = cellLevel(map, start.playableCellX, start.playableCellY);
    const std::size_t cellCount = map.cellIndex(0, map.playableHeight);
    std::vector<char> inRamp(cellCount, 0);
    int minX = map.playableWidth, maxX = 0, minY = map.playableHeight, maxY = 0;
    for (int cell : ramp.cells) {
        inRamp[static_cast<std::size_t>(cell)] = 1;
        minX = std::min(minX, cell % map.playableWidth);
        maxX = std::max(maxX, cell % map.playableWidth);
        minY = std::min(minY, cell / map.playableWidth);
        maxY = std::max(maxY, cell / map.playableWidth);
    }
    if (ramp.cells.empty()) return ramp;
    ramp.mainSide = mainSideOf(map, start, inRamp, flood);
    float sumX = 0.0f, sumY = 0.0f;
    // Neighbours lie within the ramp's bounding box widened by one cell: a ramp over x 10 to 14 is
    // scanned from 9 to 15, clipped at the map's edge.
    for (int py = std::max(0, minY - 1); py <= std::min(map.playableHeight - 1, maxY + 1); ++py) {
        for (int px = std::max(0, minX - 1); px <= std::min(map.playableWidth - 1, maxX + 1);
             ++px) {
            const std::size_t cell = map.cellIndex(px, py);
            if (inRamp[cell] || !map.isOpenCell(px, py, Ground) ||
                !besideRamp(map, inRamp, px, py)) {
                continue;
            }
            const int level = cellLevel(map, px, py);
            // A cell at main level or above that the flood missed goes in neither list. The lower
            // test ignores the flood, so low ground the start location reaches by another way
            // still counts as bottom.
            if (ramp.mainSide[cell] && level >= ramp.mainLevel) {
                ramp.topCells.push_back(static_cast<int>(cell));
                const MapPoint centre = fromPlayableCell(map.frame, px, py);
                sumX += centre.x;
                sumY += centre.y;
            } else if (level < ramp.mainLevel) {
                ramp.bottomCells.push_back(static_cast<int>(cell));
            }
        }
    }
    // With either edge empty, top keeps its default; the test also keeps the division below from a
    // zero count.
    ramp.found = !ramp.topCells.empty() && !ramp.bottomCells.empty();
    if (ramp.found) {
        const float count = static_cast<float>(ramp.topCells.size());
        ramp.top = fromMapPosition(map.frame, sumX / count, sumY / count);
    }
    return ramp;
}

}  // namespace mapvane_internal
