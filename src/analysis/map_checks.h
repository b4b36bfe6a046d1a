// The map maker's check (model/map_check.h): the pass that judges an analysed map by
// the rules map makers and contest judges apply, and the rules one by one.
//
// Every rule reads what the passes before it established (the figures, the layers,
// the structure, the walls); the symmetry rule compares each layer with its image, and
// the unreachable rule floods the ground once: both are linear in the playable cells.
// The thresholds are settings (constants.txt, docs/checks.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/map_check.h"

namespace mapvane_internal {

struct MapAnalysis;

// The rules' thresholds, read from the map's settings once per check.
struct CheckThresholds {
    float symmetryShift = 1.0f;         // an object's partner may lie this far off its image, cells
    float symmetryClusterCells = 8.0f;  // layer cells that differ together, at least, to warn
    float mapSideMax = 160.0f;          // the playable area's longer side, cells, above: warn
    float cliffLevelsMax = 5.0f;        // height levels in use, above: fail
    float basesPerPlayerMin = 6.0f;     // below: warn
    float rushMinSeconds = 38.0f;      // town hall to town hall, Probe, Faster seconds; below: warn
    float mainMinCells = 600.0f;       // Buildable cells of a main, below: warn
    float mainSizeSpread = 0.1f;       // largest relative difference of the mains, above: warn
    float siegeRange = 13.0f;          // a sieged tank's range, cells
    float siegeHigherCellsMax = 0.0f;  // cells above a held base in range, above: warn
    float cliffEntriesMax = 1.0f;      // cliff crossings into a main, above: warn
    float mineralNearMin = 6.0f;       // the nearest mineral field from a hall spot, cells: from
    float mineralNearMax = 7.0f;       // (inclusive) to (exclusive); else warn
    float geyserMin = 7.0f;            // every geyser from a hall spot, cells, inclusive; else warn
    float geyserMax = 8.5f;
};

CheckThresholds checkThresholdsOf(const MapAnalysis& map);

// The symmetries a check tests: a rotation or a mirror about a centre.
enum class SymmetryKind : int {
    Rotate180 = 0,
    Rotate90,
    Rotate270,
    MirrorX,             // x to -x: the mirror in the north-south line
    MirrorY,             // y to -y: the mirror in the east-west line
    MirrorDiagonal,      // across the line x = y
    MirrorAntiDiagonal,  // across the line x = -y
};
constexpr int kSymmetryKinds = 7;

// "180°", "90°", "270°", "mirror x", "mirror y", "mirror x=y", "mirror x=-y".
const char* symmetryName(SymmetryKind kind);

struct Symmetry {
    SymmetryKind kind = SymmetryKind::Rotate180;
    float centreX = 0.0f;  // map position, cells
    float centreY = 0.0f;
};

// The image of a map position.
void applySymmetry(const Symmetry& symmetry, float x, float y, float& imageX, float& imageY);

// The symmetries that map the start locations onto each other, each within the shift,
// about the start locations' mean (for a set a symmetry maps onto itself the mean is
// fixed); none for fewer than two start locations. In SymmetryKind order.
std::vector<Symmetry> startSymmetries(const MapAnalysis& map, float shift);

// Of startSymmetries, those under which every resource, watchtower and destructible
// cell has a partner within the shift: the symmetries the map is built with.
std::vector<Symmetry> objectSymmetries(const MapAnalysis& map, float shift);

// The rules, in the order of the check's list.
MapCheck checkSymmetry(const MapAnalysis& map, const CheckThresholds& limits);
MapCheck checkSpawnPairs(const MapAnalysis& map, const CheckThresholds& limits);
MapCheck checkNaturalWall(const MapAnalysis& map);
MapCheck checkSiegeExposure(const MapAnalysis& map, const CheckThresholds& limits);
MapCheck checkBases(const MapAnalysis& map, const CheckThresholds& limits);
MapCheck checkResources(const MapAnalysis& map);
MapCheck checkMineralLines(const MapAnalysis& map, const CheckThresholds& limits);
MapCheck checkCliffEntry(const MapAnalysis& map, const CheckThresholds& limits);
MapCheck checkMainSize(const MapAnalysis& map, const CheckThresholds& limits);
MapCheck checkCannonPocket(const MapAnalysis& map);
MapCheck checkMainRamp(const MapAnalysis& map);
MapCheck checkUnreachable(const MapAnalysis& map);
MapCheck checkMapSize(const MapAnalysis& map, const CheckThresholds& limits);

// The pass: every rule, into map.figures.checks.
void runMapChecks(MapAnalysis& map);

// The cell of a group of playable cells (cell numbers) nearest their mean, as the map
// position of its centre: a place within the group. The group is not empty.
void cellsPlace(const MapAnalysis& map, const std::vector<int>& cells, float& x, float& y);

// The marked playable cells (one byte per cell, 1 marked) in 8-connected groups, each
// group's cells in flood order, the groups in order of their first cell.
std::vector<std::vector<int>> cellGroups(const MapAnalysis& map,
                                         const std::vector<std::uint8_t>& marked);

// Buildable cells per region, index the region's number (0 unused).
std::vector<int> buildableCellsPerRegion(const MapAnalysis& map);

// Text helpers the rules share: "%.0f"-style formatting into a string.
std::string checkText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace mapvane_internal
