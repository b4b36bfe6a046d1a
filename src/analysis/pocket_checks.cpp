// The cannon-pocket rule, the game makers' own: two Pylons must never wall a Photon
// Cannon in a main, natural or third. A cannon is walled when no open Ground cell of
// the ring about its 2 x 2 footprint (the twelve cells a melee attacker stands on) is
// left: each is blocked already or covered by one of at most two 2 x 2 pylons on
// Buildable cells.
//
// Bounded search: per 2 x 2 Buildable spot of the region, the pylon spots that touch
// its ring (at most 24) as twelve-bit masks, and every pair of them; a few million mask
// operations on a ladder map.
#include <algorithm>
#include <array>
#include <cstdint>

#include "analysis/map_checks.h"
#include "model/cell_flood.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

bool buildable(const MapAnalysis& map, int px, int py) {
    return map.insidePlayable(px, py) && map.isOpenCell(px, py, PathLayer::Buildable);
}

bool squareBuildable(const MapAnalysis& map, int x0, int y0) {
    return buildable(map, x0, y0) && buildable(map, x0 + 1, y0) && buildable(map, x0, y0 + 1) &&
           buildable(map, x0 + 1, y0 + 1);
}

// The twelve ring cells about the 2 x 2 at (x0, y0), as offsets from it.
constexpr std::array<CellStep, 12> kRing{{{-1, -1},
                                          {0, -1},
                                          {1, -1},
                                          {2, -1},
                                          {-1, 0},
                                          {2, 0},
                                          {-1, 1},
                                          {2, 1},
                                          {-1, 2},
                                          {0, 2},
                                          {1, 2},
                                          {2, 2}}};

// The ring cells a 2 x 2 at offset (dx, dy) from the cannon covers.
std::uint16_t coveredRing(int dx, int dy) {
    std::uint16_t mask = 0;
    for (std::size_t i = 0; i < kRing.size(); ++i) {
        const int rx = kRing[i].dx - dx, ry = kRing[i].dy - dy;
        if (rx >= 0 && rx <= 1 && ry >= 0 && ry <= 1) mask |= static_cast<std::uint16_t>(1u << i);
    }
    return mask;
}

struct PylonSpot {
    int dx, dy;
    std::uint16_t covers;
};

// Whether two pylons (or fewer) on Buildable cells close the cannon's ring.
bool walledByTwoPylons(const MapAnalysis& map, int x0, int y0) {
    std::uint16_t open = 0;
    for (std::size_t i = 0; i < kRing.size(); ++i) {
        const int x = x0 + kRing[i].dx, y = y0 + kRing[i].dy;
        if (map.insidePlayable(x, y) && map.isOpenCell(x, y, PathLayer::Ground))
            open |= static_cast<std::uint16_t>(1u << i);
    }
    if (open == 0) return true;
    std::vector<PylonSpot> spots;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const bool overlapsCannon = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
            if (overlapsCannon || !squareBuildable(map, x0 + dx, y0 + dy)) continue;
            const std::uint16_t covers = coveredRing(dx, dy) & open;
            if (covers != 0) spots.push_back({dx, dy, covers});
        }
    }
    for (std::size_t a = 0; a < spots.size(); ++a) {
        if (spots[a].covers == open) return true;
        for (std::size_t b = a + 1; b < spots.size(); ++b) {
            const bool overlap =
                std::abs(spots[a].dx - spots[b].dx) < 2 && std::abs(spots[a].dy - spots[b].dy) < 2;
            if (!overlap && (spots[a].covers | spots[b].covers) == open) return true;
        }
    }
    return false;
}

int regionOfHall(const MapAnalysis& map, const mapvane::Base& base) {
    if (!base.townHall || map.structure.regionOfCell.empty()) return 0;
    const int px = static_cast<int>(base.townHall->x) - map.frame.left;
    const int py = static_cast<int>(base.townHall->y) - map.frame.bottom;
    return map.insidePlayable(px, py) ? map.structure.regionOfCell[map.cellIndex(px, py)] : 0;
}

}  // namespace

MapCheck checkCannonPocket(const MapAnalysis& map) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "cannon-pocket";
    check.threshold =
        "no 2 x 2 spot in a main, natural or third that two 2 x 2 pylons wall from every "
        "melee attacker (fail)";
    std::vector<int> regions;
    for (const mapvane::StartLocation& start : figures.startLocations) {
        for (const int number : {start.mainBase, start.naturalBase, start.thirdBase}) {
            if (number < 1 || number > static_cast<int>(figures.bases.size())) continue;
            const int region =
                regionOfHall(map, figures.bases[static_cast<std::size_t>(number - 1)]);
            if (region > 0) regions.push_back(region);
        }
    }
    std::sort(regions.begin(), regions.end());
    regions.erase(std::unique(regions.begin(), regions.end()), regions.end());
    std::vector<std::uint8_t> walled(
        static_cast<std::size_t>(map.playableWidth) * map.playableHeight, 0);
    int spots = 0;
    for (int py = 0; py + 1 < map.playableHeight; ++py) {
        for (int px = 0; px + 1 < map.playableWidth; ++px) {
            const int region = map.structure.regionOfCell.empty()
                                   ? 0
                                   : map.structure.regionOfCell[map.cellIndex(px, py)];
            if (!std::binary_search(regions.begin(), regions.end(), region) ||
                !squareBuildable(map, px, py) || !walledByTwoPylons(map, px, py))
                continue;
            walled[map.cellIndex(px, py)] = 1;
            ++spots;
        }
    }
    for (const std::vector<int>& group : cellGroups(map, walled)) {
        CheckFinding finding;
        cellsPlace(map, group, finding.x, finding.y);
        finding.what =
            checkText("a cannon here is walled by two pylons (%zu such spots)", group.size());
        check.findings.push_back(finding);
    }
    check.figure =
        checkText("%d cannon spots two pylons wall, in %zu places", spots, check.findings.size());
    check.verdict = spots > 0 ? Verdict::Fail : Verdict::Pass;
    return check;
}

}  // namespace mapvane_internal
