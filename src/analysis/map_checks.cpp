/*
 * Judges an analysed map rule by rule and stores the results in the map's figures. The pass reads
 * the thresholds once from the settings, then hands the map and, where a rule needs them, those
 * limits to one rule after another. The size rule shows the pattern: it writes the measured figure
 * and the threshold as text, then raises the verdict and adds a placed finding for each limit
 * exceeded. The other functions group cells, count them per region, or pick a spot to stand for a
 * group.
 */
#include "analysis/map_checks.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>

#include "config/configuration.h"
#include "model/cell_flood.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

// Variadic arguments have no type conversion to the format: a float arrives as double and suits
// %.0f, while a size() needs %zu.
std::string checkText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = formattedText(format, arguments);
    va_end(arguments);
    return text;
}

// Each unseen marked cell starts a flood over its eight neighbours. In a grid 10 cells wide,
// marked cells 3, 14 and 27 give {3, 14} and {27}, since 3 and 14 touch at a corner. The mask must
// cover the whole playable grid, because neighbours are looked up in it unchecked.
std::vector<std::vector<int>> cellGroups(const MapAnalysis& map,
                                         const std::vector<std::uint8_t>& marked) {
    const CellGrid grid = playableGrid(map);
    std::vector<std::uint8_t> seen(marked.size(), 0);
    std::vector<std::vector<int>> clusters;
    for (int start = 0; start < static_cast<int>(marked.size()); ++start) {
        if (!marked[start] || seen[start]) continue;
        std::vector<int> cluster{start};
        seen[start] = 1;
        // The group is its own queue: cells behind next are done, those ahead still wait. Walking
        // by index matters, as push_back may reallocate and would invalidate iterators.
        for (std::size_t next = 0; next < cluster.size(); ++next) {
            const int cell = cluster[next];
            for (const CellStep& step : kEightStepsByRow) {
                const int x = grid.x(cell) + step.dx, y = grid.y(cell) + step.dy;
                // Tested on x and y before the cell number is formed, since a step off the side
                // could otherwise name a cell in another row.
                if (!grid.inside(x, y)) continue;
                const int neighbour = grid.cell(x, y);
                if (!marked[neighbour] || seen[neighbour]) continue;
                // Marked when queued, not when visited; otherwise a cell with two neighbours in
                // the group could be added twice.
                seen[neighbour] = 1;
                cluster.push_back(neighbour);
            }
        }
        clusters.push_back(std::move(cluster));
    }
    return clusters;
}

// The extra entry lets region numbers, which start at 1, serve as indices. Cells of region 0
// belong to no region and are not counted.
std::vector<int> buildableCellsPerRegion(const MapAnalysis& map) {
    std::vector<int> buildable(map.structure.regions.size() + 1, 0);
    for (std::size_t cell = 0; cell < map.structure.regionOfCell.size(); ++cell) {
        const int region = map.structure.regionOfCell[cell];
        if (region > 0 && region < static_cast<int>(buildable.size()) &&
            map.pathing[layerSlot(cell, PathLayer::Buildable)] != 0) {
            ++buildable[static_cast<std::size_t>(region)];
        }
    }
    return buildable;
}

void cellsPlace(const MapAnalysis& map, const std::vector<int>& cells, float& x, float& y) {
    const CellGrid grid = playableGrid(map);
    float meanX = 0.0f, meanY = 0.0f;
    for (const int cell : cells) {
        meanX += static_cast<float>(grid.x(cell));
        meanY += static_cast<float>(grid.y(cell));
    }
    meanX /= static_cast<float>(cells.size());
    meanY /= static_cast<float>(cells.size());
    int best = cells.front();
    float bestDistance = -1.0f;
    for (const int cell : cells) {
        const float dx = static_cast<float>(grid.x(cell)) - meanX;
        const float dy = static_cast<float>(grid.y(cell)) - meanY;
        if (bestDistance >= 0.0f && dx * dx + dy * dy >= bestDistance) continue;
        best = cell;
        bestDistance = dx * dx + dy * dy;
    }
    x = static_cast<float>(map.frame.left + grid.x(best)) + 0.5f;
    y = static_cast<float>(map.frame.bottom + grid.y(best)) + 0.5f;
}

// Overwrites every default of the struct, so a new threshold needs its line here or the settings
// cannot change it. The map's settings pointer must be set.
CheckThresholds checkThresholdsOf(const MapAnalysis& map) {
    const Configuration& settings = *map.settings;
    CheckThresholds limits;
    limits.symmetryShift = getFloatConstant(settings, "checkSymmetryShift");
    limits.symmetryClusterCells = getFloatConstant(settings, "checkSymmetryClusterCells");
    limits.mapSideMax = getFloatConstant(settings, "checkMapSideMax");
    limits.cliffLevelsMax = getFloatConstant(settings, "checkCliffLevelsMax");
    limits.basesPerPlayerMin = getFloatConstant(settings, "checkBasesPerPlayerMin");
    limits.rushMinSeconds = getFloatConstant(settings, "checkRushMinSeconds");
    limits.mainMinCells = getFloatConstant(settings, "checkMainMinCells");
    limits.mainSizeSpread = getFloatConstant(settings, "checkMainSizeSpread");
    limits.siegeRange = getFloatConstant(settings, "checkSiegeRange");
    limits.siegeHigherCellsMax = getFloatConstant(settings, "checkSiegeHigherCellsMax");
    limits.cliffEntriesMax = getFloatConstant(settings, "checkCliffEntriesMax");
    limits.mineralNearMin = getFloatConstant(settings, "checkMineralNearMin");
    limits.mineralNearMax = getFloatConstant(settings, "checkMineralNearMax");
    limits.geyserMin = getFloatConstant(settings, "checkGeyserMin");
    limits.geyserMax = getFloatConstant(settings, "checkGeyserMax");
    return limits;
}

namespace {

// The cliff levels of the vertices at the lower-left corners of open ground cells.
std::set<int> levelsInUse(const MapAnalysis& map) {
    std::set<int> levels;
    if (map.cliffLevels.empty()) return levels;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            if (!map.isOpenCell(px, py, static_cast<int>(PathLayer::GroundNoDestructibles)))
                continue;
            // The level array is laid out by vertices per row, so the cell number would read the
            // wrong vertex from the second row on.
            levels.insert(map.cliffLevels[static_cast<std::size_t>(px) +
                                          static_cast<std::size_t>(py) * map.playableVertexCountX]);
        }
    }
    return levels;
}

}  // namespace

MapCheck checkMapSize(const MapAnalysis& map, const CheckThresholds& limits) {
    MapCheck check;
    check.id = "map-size";
    const std::set<int> levels = levelsInUse(map);
    const int side = std::max(map.playableWidth, map.playableHeight);
    check.figure = checkText("playable %d x %d cells, %zu height levels", map.playableWidth,
                             map.playableHeight, levels.size());
    check.threshold = checkText("longer side at most %.0f cells (warn), at most %.0f levels (fail)",
                                limits.mapSideMax, limits.cliffLevelsMax);
    const float centreX = static_cast<float>(map.frame.left) + 0.5f * map.playableWidth;
    const float centreY = static_cast<float>(map.frame.bottom) + 0.5f * map.playableHeight;
    if (static_cast<float>(side) > limits.mapSideMax) {
        check.verdict = Verdict::Warn;
        check.findings.push_back({centreX, centreY, checkText("longer side %d cells", side)});
    }
    // Comes after the side test so that Fail replaces Warn, while both findings stay. With limits
    // of 160 cells and 5 levels, a side of 176 and 6 levels give Fail with two findings; exactly
    // 160 and 5 give none.
    if (static_cast<float>(levels.size()) > limits.cliffLevelsMax) {
        check.verdict = Verdict::Fail;
        check.findings.push_back(
            {centreX, centreY, checkText("%zu height levels in use", levels.size())});
    }
    return check;
}

void runMapChecks(MapAnalysis& map) {
    const CheckThresholds limits = checkThresholdsOf(map);
    std::vector<MapCheck>& checks = map.figures.checks;
    // Clearing first lets the pass run again without doubling the list; the order of the calls
    // below is the order of the results.
    checks.clear();
    checks.push_back(checkSymmetry(map, limits));
    checks.push_back(checkSpawnPairs(map, limits));
    checks.push_back(checkNaturalWall(map));
    checks.push_back(checkSiegeExposure(map, limits));
    checks.push_back(checkBases(map, limits));
    checks.push_back(checkResources(map));
    checks.push_back(checkMineralLines(map, limits));
    checks.push_back(checkCliffEntry(map, limits));
    checks.push_back(checkMainSize(map, limits));
    checks.push_back(checkCannonPocket(map));
    checks.push_back(checkMainRamp(map));
    checks.push_back(checkUnreachable(map));
    checks.push_back(checkMapSize(map, limits));
}

}  // namespace mapvane_internal
