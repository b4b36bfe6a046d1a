// The symmetry rule. The symmetry is found from the start locations (the transforms
// that map them onto each other, about their mean) and judged on the objects: a
// resource, watchtower or destructible cell without a partner at its image fails the
// map. Cells of the layers that differ from every cell about their image warn.
// Partners may lie up to the shift off the image in x and y: map makers move a
// mirrored footprint by a cell to keep it on the grid.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/map_checks.h"
#include "model/cell_flood.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

const char* symmetryName(SymmetryKind kind) {
    static const char* const kNames[kSymmetryKinds] = {
        "180°", "90°", "270°", "mirror x", "mirror y", "mirror x=y", "mirror x=-y"};
    return kNames[static_cast<int>(kind)];
}

void applySymmetry(const Symmetry& symmetry, float x, float y, float& imageX, float& imageY) {
    const float dx = x - symmetry.centreX;
    const float dy = y - symmetry.centreY;
    float rx = dx, ry = dy;
    switch (symmetry.kind) {
        case SymmetryKind::Rotate180:
            rx = -dx;
            ry = -dy;
            break;
        case SymmetryKind::Rotate90:
            rx = -dy;
            ry = dx;
            break;
        case SymmetryKind::Rotate270:
            rx = dy;
            ry = -dx;
            break;
        case SymmetryKind::MirrorX:
            rx = -dx;
            break;
        case SymmetryKind::MirrorY:
            ry = -dy;
            break;
        case SymmetryKind::MirrorDiagonal:
            rx = dy;
            ry = dx;
            break;
        case SymmetryKind::MirrorAntiDiagonal:
            rx = -dy;
            ry = -dx;
            break;
    }
    imageX = symmetry.centreX + rx;
    imageY = symmetry.centreY + ry;
}

namespace {

constexpr float kSlack = 0.01f;  // float rounding on the shift's edge

bool within(float ax, float ay, float bx, float by, float shift) {
    return std::fabs(ax - bx) <= shift + kSlack && std::fabs(ay - by) <= shift + kSlack;
}

// Whether the symmetry maps every start location onto one and moves at least one.
bool mapsStarts(const MapAnalysis& map, const Symmetry& symmetry, float shift) {
    bool moves = false;
    for (const auto& start : map.startLocations) {
        float ix = 0.0f, iy = 0.0f;
        applySymmetry(symmetry, start->x, start->y, ix, iy);
        bool found = false;
        for (const auto& other : map.startLocations) {
            if (!within(ix, iy, other->x, other->y, shift)) continue;
            found = true;
            moves = moves || other.get() != start.get();
        }
        if (!found) return false;
    }
    return moves;
}

// The playable cells whose centres lie within the shift of a map position's image,
// clipped to the playable area: [x0, x1] x [y0, y1]; empty (x0 > x1) off the area.
struct CellWindow {
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
};

CellWindow imageWindow(const MapAnalysis& map, const Symmetry& symmetry, float x, float y,
                       float shift) {
    float ix = 0.0f, iy = 0.0f;
    applySymmetry(symmetry, x, y, ix, iy);
    const float px = ix - static_cast<float>(map.frame.left) - 0.5f;
    const float py = iy - static_cast<float>(map.frame.bottom) - 0.5f;
    CellWindow window;
    window.x0 = std::max(0, static_cast<int>(std::ceil(px - shift - kSlack)));
    window.x1 = std::min(map.playableWidth - 1, static_cast<int>(std::floor(px + shift + kSlack)));
    window.y0 = std::max(0, static_cast<int>(std::ceil(py - shift - kSlack)));
    window.y1 = std::min(map.playableHeight - 1, static_cast<int>(std::floor(py + shift + kSlack)));
    return window;
}

template <typename Test>
bool anyInWindow(const CellWindow& window, Test test) {
    for (int y = window.y0; y <= window.y1; ++y) {
        for (int x = window.x0; x <= window.x1; ++x) {
            if (test(x, y)) return true;
        }
    }
    return false;
}

const char* resourceWord(int kind) {
    switch (kind) {
        case MineralField:
            return "mineral field";
        case RichMineralField:
            return "rich mineral field";
        case VespeneGeyser:
            return "geyser";
        default:
            return "rich geyser";
    }
}

// Whether the symmetry turns east-west into north-south: the image of a 2 x 1 mineral
// field is 1 x 2, which the game does not place, so map makers lay the line anew.
bool swapsAxes(SymmetryKind kind) {
    return kind == SymmetryKind::Rotate90 || kind == SymmetryKind::Rotate270 ||
           kind == SymmetryKind::MirrorDiagonal || kind == SymmetryKind::MirrorAntiDiagonal;
}

// A resource's partner is of its kind within the shift of its image, and of its amount
// where the line keeps its layout; where it is laid anew a field may lie one cell
// further and swap its amount with a neighbour, which the bases' totals still catch.
void findUnpartneredResources(const MapAnalysis& map, const Symmetry& symmetry, float shift,
                              std::vector<CheckFinding>& findings) {
    const bool relaid = swapsAxes(symmetry.kind);
    const float reach = relaid ? shift + 1.0f : shift;
    for (const auto& resource : map.resources) {
        float ix = 0.0f, iy = 0.0f;
        applySymmetry(symmetry, resource->x, resource->y, ix, iy);
        const bool partnered =
            std::any_of(map.resources.begin(), map.resources.end(), [&](const auto& other) {
                return other->kind == resource->kind &&
                       (relaid || std::fabs(other->amount - resource->amount) < 1.0f) &&
                       within(ix, iy, other->x, other->y, reach);
            });
        if (partnered) continue;
        findings.push_back({resource->x, resource->y,
                            checkText("%s (%.0f) has no partner at its image (%.1f, %.1f)",
                                      resourceWord(resource->kind), resource->amount, ix, iy)});
    }
}

// A base's partner lies near its image (its position is its resources' mean, which a
// line laid anew moves by up to a cell) and holds the same minerals and gas.
void findUnpartneredBases(const MapAnalysis& map, const Symmetry& symmetry, float shift,
                          std::vector<CheckFinding>& findings) {
    const float reach = shift + 1.0f;
    const std::vector<mapvane::Base>& bases = map.figures.bases;
    for (const mapvane::Base& base : bases) {
        float ix = 0.0f, iy = 0.0f;
        applySymmetry(symmetry, base.position.x, base.position.y, ix, iy);
        const bool partnered = std::any_of(bases.begin(), bases.end(), [&](const auto& other) {
            return std::fabs(other.minerals - base.minerals) < 1.0f &&
                   std::fabs(other.gas - base.gas) < 1.0f &&
                   within(ix, iy, other.position.x, other.position.y, reach);
        });
        if (!partnered) {
            findings.push_back({base.position.x, base.position.y,
                                checkText("base %d (%.0f minerals, %.0f gas) has no partner at "
                                          "its image (%.1f, %.1f)",
                                          base.number, base.minerals, base.gas, ix, iy)});
        }
    }
}

void findUnpartneredTowers(const MapAnalysis& map, const Symmetry& symmetry, float shift,
                           std::vector<CheckFinding>& findings) {
    for (const auto& tower : map.watchtowers) {
        float ix = 0.0f, iy = 0.0f;
        applySymmetry(symmetry, tower->x, tower->y, ix, iy);
        const bool partnered = std::any_of(
            map.watchtowers.begin(), map.watchtowers.end(),
            [&](const auto& other) { return within(ix, iy, other->x, other->y, shift); });
        if (!partnered) {
            findings.push_back(
                {tower->x, tower->y,
                 checkText("watchtower has no partner at its image (%.1f, %.1f)", ix, iy)});
        }
    }
}

// A mask of the playable cells, one byte per cell; 1 where marked.
using CellMask = std::vector<std::uint8_t>;

CellMask destructibleMask(const MapAnalysis& map) {
    CellMask mask(static_cast<std::size_t>(map.playableWidth) * map.playableHeight, 0);
    for (const MapPoint& cell : map.destructibleCells) {
        if (map.insidePlayable(cell.playableCellX, cell.playableCellY))
            mask[map.cellIndex(cell.playableCellX, cell.playableCellY)] = 1;
    }
    return mask;
}

float cellCentreX(const MapAnalysis& map, int px) {
    return static_cast<float>(map.frame.left + px) + 0.5f;
}
float cellCentreY(const MapAnalysis& map, int py) {
    return static_cast<float>(map.frame.bottom + py) + 0.5f;
}

// Destructible cells with no destructible cell within the shift of their image.
CellMask unpartneredDestructibles(const MapAnalysis& map, const Symmetry& symmetry, float shift) {
    const CellMask rocks = destructibleMask(map);
    CellMask lone(rocks.size(), 0);
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            if (!rocks[map.cellIndex(px, py)]) continue;
            const CellWindow window =
                imageWindow(map, symmetry, cellCentreX(map, px), cellCentreY(map, py), shift);
            lone[map.cellIndex(px, py)] =
                anyInWindow(window, [&](int x, int y) { return rocks[map.cellIndex(x, y)] != 0; })
                    ? 0
                    : 1;
        }
    }
    return lone;
}

void findUnpartneredDestructibles(const MapAnalysis& map, const Symmetry& symmetry, float shift,
                                  std::vector<CheckFinding>& findings) {
    for (const std::vector<int>& cluster :
         cellGroups(map, unpartneredDestructibles(map, symmetry, shift))) {
        CheckFinding finding;
        cellsPlace(map, cluster, finding.x, finding.y);
        finding.what =
            checkText("%zu destructible cells have no partner at their image", cluster.size());
        findings.push_back(finding);
    }
}

std::vector<CheckFinding> objectFindings(const MapAnalysis& map, const Symmetry& symmetry,
                                         float shift) {
    std::vector<CheckFinding> findings;
    findUnpartneredResources(map, symmetry, shift, findings);
    findUnpartneredBases(map, symmetry, shift, findings);
    findUnpartneredTowers(map, symmetry, shift, findings);
    findUnpartneredDestructibles(map, symmetry, shift, findings);
    return findings;
}

// Per playable cell, a bit per layer on which the cell differs from the cell at its
// image (a cell whose image is off the area compares with a blocked one). Cells are
// compared exactly: the shift allowed to objects would hide a wall's one-cell gap.
std::vector<std::uint8_t> layerDifferences(const MapAnalysis& map, const Symmetry& symmetry) {
    std::vector<std::uint8_t> differs(
        static_cast<std::size_t>(map.playableWidth) * map.playableHeight, 0);
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            float ix = 0.0f, iy = 0.0f;
            applySymmetry(symmetry, cellCentreX(map, px), cellCentreY(map, py), ix, iy);
            const int imageX = static_cast<int>(std::floor(ix)) - map.frame.left;
            const int imageY = static_cast<int>(std::floor(iy)) - map.frame.bottom;
            const bool onArea = map.insidePlayable(imageX, imageY);
            const std::size_t cell = map.cellIndex(px, py);
            const std::size_t image = onArea ? map.cellIndex(imageX, imageY) : 0;
            for (int layer = 0; layer < kLayerCount; ++layer) {
                const std::uint8_t value = map.pathing[layerSlot(cell, layer)];
                const std::uint8_t other = onArea ? map.pathing[layerSlot(image, layer)] : 0;
                if ((value != 0) != (other != 0))
                    differs[cell] |= static_cast<std::uint8_t>(1u << layer);
            }
        }
    }
    return differs;
}

std::string layersText(std::uint8_t bits) {
    std::string text;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (!(bits & (1u << layer))) continue;
        if (!text.empty()) text += ", ";
        text += kLayerNames[layer];
    }
    return text;
}

// Clusters of differing cells of at least the warning size, the largest first.
// The seven layers of a playable cell as bits; 0 (blocked) off the area.
std::uint8_t layerBits(const MapAnalysis& map, int px, int py) {
    if (!map.insidePlayable(px, py)) return 0;
    std::uint8_t bits = 0;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (map.pathing[layerSlot(map.cellIndex(px, py), layer)] != 0)
            bits |= static_cast<std::uint8_t>(1u << layer);
    }
    return bits;
}

// Whether the group matches its image moved as a whole by up to the shift: a footprint
// the map maker set a cell off its exact image to keep it on the grid.
bool shiftedFootprint(const MapAnalysis& map, const Symmetry& symmetry,
                      const std::vector<int>& group, int shift) {
    const CellGrid grid = playableGrid(map);
    for (int dy = -shift; dy <= shift; ++dy) {
        for (int dx = -shift; dx <= shift; ++dx) {
            if (dx == 0 && dy == 0) continue;
            const bool matches = std::all_of(group.begin(), group.end(), [&](int cell) {
                const int px = grid.x(cell), py = grid.y(cell);
                float ix = 0.0f, iy = 0.0f;
                applySymmetry(symmetry, cellCentreX(map, px), cellCentreY(map, py), ix, iy);
                const int imageX = static_cast<int>(std::floor(ix)) - map.frame.left + dx;
                const int imageY = static_cast<int>(std::floor(iy)) - map.frame.bottom + dy;
                return layerBits(map, px, py) == layerBits(map, imageX, imageY);
            });
            if (matches) return true;
        }
    }
    return false;
}

// Whether every cell of the group lies where a mineral line laid anew changes the
// layers: within 6 cells of a resource, its footprint and the town-hall keep-out of
// 3 cells about it.
bool besideResources(const MapAnalysis& map, const std::vector<int>& group) {
    const CellGrid grid = playableGrid(map);
    constexpr float kReach = 6.0f;
    return std::all_of(group.begin(), group.end(), [&](int cell) {
        const float x = cellCentreX(map, grid.x(cell)), y = cellCentreY(map, grid.y(cell));
        return std::any_of(map.resources.begin(), map.resources.end(), [&](const auto& resource) {
            return within(x, y, resource->x, resource->y, kReach);
        });
    });
}

std::vector<CheckFinding> layerFindings(const MapAnalysis& map, const Symmetry& symmetry,
                                        const CheckThresholds& limits, int& differing) {
    const std::vector<std::uint8_t> differs = layerDifferences(map, symmetry);
    CellMask marked(differs.size(), 0);
    differing = 0;
    for (std::size_t cell = 0; cell < differs.size(); ++cell) {
        marked[cell] = differs[cell] != 0 ? 1 : 0;
        differing += marked[cell];
    }
    std::vector<std::vector<int>> clusters = cellGroups(map, marked);
    std::stable_sort(clusters.begin(), clusters.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    std::vector<CheckFinding> findings;
    for (const std::vector<int>& cluster : clusters) {
        if (static_cast<float>(cluster.size()) < limits.symmetryClusterCells) break;
        if (shiftedFootprint(map, symmetry, cluster, static_cast<int>(limits.symmetryShift)))
            continue;
        if (swapsAxes(symmetry.kind) && besideResources(map, cluster)) continue;
        std::uint8_t bits = 0;
        for (const int cell : cluster) bits |= differs[static_cast<std::size_t>(cell)];
        CheckFinding finding;
        cellsPlace(map, cluster, finding.x, finding.y);
        finding.what = checkText("%zu cells differ from their image on %s", cluster.size(),
                                 layersText(bits).c_str());
        findings.push_back(finding);
    }
    return findings;
}

Symmetry centredOnStarts(const MapAnalysis& map, SymmetryKind kind) {
    Symmetry symmetry{kind, 0.0f, 0.0f};
    for (const auto& start : map.startLocations) {
        symmetry.centreX += start->x;
        symmetry.centreY += start->y;
    }
    const float count = static_cast<float>(map.startLocations.size());
    symmetry.centreX /= count;
    symmetry.centreY /= count;
    return symmetry;
}

}  // namespace

std::vector<Symmetry> startSymmetries(const MapAnalysis& map, float shift) {
    std::vector<Symmetry> found;
    if (map.startLocations.size() < 2) return found;
    for (int kind = 0; kind < kSymmetryKinds; ++kind) {
        const Symmetry symmetry = centredOnStarts(map, static_cast<SymmetryKind>(kind));
        if (mapsStarts(map, symmetry, shift)) found.push_back(symmetry);
    }
    return found;
}

std::vector<Symmetry> objectSymmetries(const MapAnalysis& map, float shift) {
    std::vector<Symmetry> found;
    for (const Symmetry& symmetry : startSymmetries(map, shift)) {
        if (objectFindings(map, symmetry, shift).empty()) found.push_back(symmetry);
    }
    return found;
}

MapCheck checkSymmetry(const MapAnalysis& map, const CheckThresholds& limits) {
    MapCheck check;
    check.id = "symmetry";
    check.threshold = checkText(
        "every resource, watchtower and destructible has a partner within %.0f cell of its "
        "image (fail); no %.0f differing layer cells together (warn)",
        limits.symmetryShift, limits.symmetryClusterCells);
    const std::vector<Symmetry> candidates = startSymmetries(map, limits.symmetryShift);
    if (candidates.empty()) {
        check.verdict = Verdict::Fail;
        check.figure = "no rotation or mirror maps the start locations onto each other";
        for (const auto& start : map.startLocations)
            check.findings.push_back({start->x, start->y, "start location " + start->label});
        return check;
    }
    // The map's symmetry: the candidate with the fewest objects unpartnered, the first of equals.
    const Symmetry* best = nullptr;
    std::vector<CheckFinding> bestFindings;
    for (const Symmetry& symmetry : candidates) {
        std::vector<CheckFinding> findings = objectFindings(map, symmetry, limits.symmetryShift);
        if (best && findings.size() >= bestFindings.size()) continue;
        best = &symmetry;
        bestFindings = std::move(findings);
    }
    int differing = 0;
    std::vector<CheckFinding> cells = layerFindings(map, *best, limits, differing);
    check.figure = checkText(
        "%s about (%.1f, %.1f): %zu objects without a partner, %d layer "
        "cells differ",
        symmetryName(best->kind), best->centreX, best->centreY, bestFindings.size(), differing);
    check.verdict = !bestFindings.empty() ? Verdict::Fail
                    : !cells.empty()      ? Verdict::Warn
                                          : Verdict::Pass;
    check.findings = std::move(bestFindings);
    check.findings.insert(check.findings.end(), cells.begin(), cells.end());
    return check;
}

}  // namespace mapvane_internal
