// The rules on how a base can be attacked from outside it: siege exposure (ground
// outside a base's region within siege-tank range of its town hall or resources,
// and how much of it stands above the base) and cliff entry into the main (cliff
// cells a cliff-walker crosses between the main and ground outside it).
//
// Both read the layers, the structure's regions and the cliff levels: siege exposure
// looks at the cells within range of each base's spot, cliff entry at the cells of
// the main's edge; neither searches.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/map_checks.h"
#include "model/cell_flood.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// A cell's cliff level: the highest of its four corners.
int cellLevel(const MapAnalysis& map, int px, int py) {
    if (map.cliffLevels.empty()) return 0;
    int level = 0;
    for (int dy = 0; dy <= 1; ++dy) {
        for (int dx = 0; dx <= 1; ++dx) {
            const std::size_t vertex = static_cast<std::size_t>(px + dx) +
                                       static_cast<std::size_t>(py + dy) *
                                           static_cast<std::size_t>(map.playableVertexCountX);
            level = std::max(level, static_cast<int>(map.cliffLevels[vertex]));
        }
    }
    return level;
}

int regionAt(const MapAnalysis& map, int px, int py) {
    if (!map.insidePlayable(px, py) || map.structure.regionOfCell.empty()) return 0;
    return map.structure.regionOfCell[map.cellIndex(px, py)];
}

// The distance from a point to the 5 x 5 square about a town hall's centre.
float distanceToHall(float x, float y, const mapvane::Point& hall) {
    const float dx = std::max(0.0f, std::fabs(x - hall.x) - 2.5f);
    const float dy = std::max(0.0f, std::fabs(y - hall.y) - 2.5f);
    return std::sqrt(dx * dx + dy * dy);
}

bool inRange(float x, float y, const mapvane::Base& base, float range) {
    if (distanceToHall(x, y, *base.townHall) <= range) return true;
    return std::any_of(base.resources.begin(), base.resources.end(), [&](const auto& resource) {
        return std::hypot(x - resource.position.x, y - resource.position.y) <= range;
    });
}

struct Exposure {
    int cells = 0;   // open Ground cells outside the base's region within range
    int higher = 0;  // of them, cells above the base's level
    std::vector<int> higherCells;
};

// The owner's own main is left out: a natural below its main is shelled from there only
// by its owner.
Exposure exposureOf(const MapAnalysis& map, const mapvane::Base& base, int ownMain, float range) {
    Exposure exposure;
    const int hallX = static_cast<int>(base.townHall->x) - map.frame.left;
    const int hallY = static_cast<int>(base.townHall->y) - map.frame.bottom;
    const int region = regionAt(map, hallX, hallY);
    const int level = map.insidePlayable(hallX, hallY) ? cellLevel(map, hallX, hallY) : 0;
    const int reach = static_cast<int>(std::ceil(range)) + 12;  // resources lie within 10
    for (int py = std::max(0, hallY - reach); py <= std::min(map.playableHeight - 1, hallY + reach);
         ++py) {
        for (int px = std::max(0, hallX - reach);
             px <= std::min(map.playableWidth - 1, hallX + reach); ++px) {
            const int cellRegion = regionAt(map, px, py);
            if (!map.isOpenCell(px, py, PathLayer::Ground) || cellRegion == region ||
                cellRegion == ownMain)
                continue;
            const float x = static_cast<float>(map.frame.left + px) + 0.5f;
            const float y = static_cast<float>(map.frame.bottom + py) + 0.5f;
            if (!inRange(x, y, base, range)) continue;
            ++exposure.cells;
            if (cellLevel(map, px, py) <= level) continue;
            ++exposure.higher;
            exposure.higherCells.push_back(static_cast<int>(map.cellIndex(px, py)));
        }
    }
    return exposure;
}

// The bases the start locations hold: main, natural and third, in that order.
std::vector<std::pair<const mapvane::StartLocation*, int>> heldBases(const MapFigures& figures) {
    std::vector<std::pair<const mapvane::StartLocation*, int>> held;
    for (const mapvane::StartLocation& start : figures.startLocations) {
        for (const int number : {start.mainBase, start.naturalBase, start.thirdBase}) {
            if (number > 0 && number <= static_cast<int>(figures.bases.size()))
                held.emplace_back(&start, number);
        }
    }
    return held;
}

const char* roleOf(const mapvane::StartLocation& start, int base) {
    if (base == start.mainBase) return "main";
    return base == start.naturalBase ? "natural" : "third";
}

}  // namespace

MapCheck checkSiegeExposure(const MapAnalysis& map, const CheckThresholds& limits) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "siege-exposure";
    check.threshold = checkText(
        "at most %.0f Ground cells above a natural, outside its region and its main "
        "and within %.0f of its town hall or resources (warn); mains and thirds "
        "reported; the start locations' bases of a role alike (fail)",
        limits.siegeHigherCellsMax, limits.siegeRange);
    int worst = 0, worstNatural = 0;
    std::vector<std::vector<int>> perRole(3);
    for (const auto& [start, number] : heldBases(figures)) {
        const mapvane::Base& base = figures.bases[static_cast<std::size_t>(number - 1)];
        if (!base.townHall) continue;
        const Exposure exposure = exposureOf(map, base, start->mainRegion, limits.siegeRange);
        const char* role = roleOf(*start, number);
        perRole[role[0] == 'm' ? 0 : role[0] == 'n' ? 1 : 2].push_back(exposure.higher);
        worst = std::max(worst, exposure.higher);
        if (role[0] == 'n') worstNatural = std::max(worstNatural, exposure.higher);
        float x = base.townHall->x, y = base.townHall->y;
        if (!exposure.higherCells.empty()) cellsPlace(map, exposure.higherCells, x, y);
        // Judges ask for an untankable natural; mains and thirds are reported.
        if (role[0] == 'n' && static_cast<float>(exposure.higher) > limits.siegeHigherCellsMax)
            check.verdict = std::max(check.verdict, Verdict::Warn);
        check.findings.push_back(
            {x, y,
             checkText("%s %s (base %d): %d cells outside it in range, %d of them above it",
                       start->label.c_str(), role, number, exposure.cells, exposure.higher)});
    }
    // A spread between the start locations' bases of one role beyond a few cells is
    // unfair: the same base is easier to shell for one player.
    for (const std::vector<int>& counts : perRole) {
        if (counts.size() < 2) continue;
        const auto [low, high] = std::minmax_element(counts.begin(), counts.end());
        if (*high - *low > 2 * static_cast<int>(limits.symmetryShift) + 8)
            check.verdict = Verdict::Fail;
    }
    check.figure =
        checkText("at most %d cells above a natural, %d above any held base, within siege range",
                  worstNatural, worst);
    return check;
}

namespace {

// Cliff cells (open on CWalk, closed on GroundNoDestructibles) that touch both the
// region and open ground of another region: where a cliff-walker steps in.
std::vector<std::uint8_t> cliffEntryCells(const MapAnalysis& map, int region) {
    const CellGrid grid = playableGrid(map);
    std::vector<std::uint8_t> entry(grid.cellCount(), 0);
    for (int cell = 0; cell < static_cast<int>(grid.cellCount()); ++cell) {
        if (!cellOpen(map, cell, PathLayer::CWalkNoDestructibles) ||
            cellOpen(map, cell, PathLayer::GroundNoDestructibles))
            continue;
        bool inside = false, outside = false;
        for (const CellStep& step : kEightStepsByRow) {
            const int x = grid.x(cell) + step.dx, y = grid.y(cell) + step.dy;
            if (!grid.inside(x, y)) continue;
            const int neighbour = grid.cell(x, y);
            if (!cellOpen(map, neighbour, PathLayer::GroundNoDestructibles)) continue;
            const int other = map.structure.regionOfCell[static_cast<std::size_t>(neighbour)];
            inside = inside || other == region;
            outside = outside || (other != region && other != 0);
        }
        entry[static_cast<std::size_t>(cell)] = inside && outside ? 1 : 0;
    }
    return entry;
}

// Clears the entry cells within two cells of the ramp: the cliff beside a ramp leads
// where the ramp does.
void clearBesideRamp(const MapAnalysis& map, int rampNumber, std::vector<std::uint8_t>& entry) {
    if (rampNumber <= 0 || rampNumber > static_cast<int>(map.structure.ramps.size())) return;
    const CellGrid grid = playableGrid(map);
    for (const int cell : map.structure.ramps[static_cast<std::size_t>(rampNumber - 1)].cells) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = grid.x(cell) + dx, y = grid.y(cell) + dy;
                if (grid.inside(x, y)) entry[static_cast<std::size_t>(grid.cell(x, y))] = 0;
            }
        }
    }
}

}  // namespace

MapCheck checkCliffEntry(const MapAnalysis& map, const CheckThresholds& limits) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "cliff-entry";
    check.threshold = checkText(
        "at most %.0f cliff crossings (groups of cliff cells a cliff-walker crosses) into each "
        "main (warn); the mains alike (fail)",
        limits.cliffEntriesMax);
    int fewest = -1, most = 0;
    for (const mapvane::StartLocation& start : figures.startLocations) {
        if (start.mainRegion <= 0 || map.structure.regionOfCell.empty()) continue;
        std::vector<std::uint8_t> entry = cliffEntryCells(map, start.mainRegion);
        clearBesideRamp(map, start.mainRamp, entry);
        const std::vector<std::vector<int>> groups = cellGroups(map, entry);
        const int count = static_cast<int>(groups.size());
        fewest = fewest < 0 ? count : std::min(fewest, count);
        most = std::max(most, count);
        if (static_cast<float>(count) > limits.cliffEntriesMax) check.verdict = Verdict::Warn;
        for (const std::vector<int>& group : groups) {
            CheckFinding finding;
            cellsPlace(map, group, finding.x, finding.y);
            finding.what = checkText("%s main: a cliff-walker crosses %zu cliff cells here",
                                     start.label.c_str(), group.size());
            check.findings.push_back(finding);
        }
    }
    if (fewest >= 0 && fewest != most) check.verdict = Verdict::Fail;
    check.figure = checkText("%d to %d cliff crossings into a main", std::max(fewest, 0), most);
    return check;
}

}  // namespace mapvane_internal
