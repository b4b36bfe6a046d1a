#include "loading/footprint_stamping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/configuration.h"
#include "loading/kind_effects.h"
#include "loading/object_stamping.h"
#include "model/log.h"
#include "model/path_layer.h"

namespace {

// The kind of a request; a footprints.txt entry of a kind without an effect is a
// broken file.
FootprintKind kindOf(const StampRequest& request) {
    FootprintKind kind = FootprintKind::Doodad;
    if (footprintKindOf(request.kind, kind)) return kind;
    fatalError("Placed object %s has unknown type %s.", request.typeName.c_str(),
               request.kind.c_str());
}

// How far a footprint's anchor lies from the object's position, per axis, in cells.
struct Anchor {
    float x = 0.25f;
    float y = 0.25f;
};

// The quarter cell keeps positions that sit exactly on a cell edge from rounding into
// the neighbouring cell. A doodad is placed by hand anywhere, and the game's grids
// show a doodad footprint an even number of cells across centred on the vertex nearest
// the doodad along that axis (ZerusSwampPlantsLarge: its 2 x 4 cells are closed at all
// 14 cells that say anything when taken about the nearest vertex, 3 of them open in the
// game when taken by the quarter cell).
constexpr float kNearestVertex = 0.5f;

bool evenAcross(const std::vector<std::int32_t>& offsets, std::size_t axis) {
    std::int32_t low = offsets[axis];
    std::int32_t high = offsets[axis];
    for (std::size_t i = axis; i < offsets.size(); i += 2) {
        low = std::min(low, offsets[i]);
        high = std::max(high, offsets[i]);
    }
    return (high - low) % 2 == 1;
}

Anchor anchorOf(const StampRequest& request, const std::vector<std::int32_t>& offsets) {
    Anchor anchor;
    if (request.kind != "doodad" || offsets.size() < 2) return anchor;
    if (evenAcross(offsets, 0)) anchor.x = kNearestVertex;
    if (evenAcross(offsets, 1)) anchor.y = kNearestVertex;
    return anchor;
}

// The cell a footprint offset lands on.
MapPoint offsetCell(const MapFrame& frame, const MapPoint& position, const Anchor& anchor,
                    std::int32_t dx, std::int32_t dy) {
    return fromMapPosition(frame, static_cast<float>(dx) + position.x + anchor.x,
                           static_cast<float>(dy) + position.y + anchor.y);
}

using Cells = std::vector<std::pair<int, int>>;

// Cells of layer 0 reachable from the seeds through 4-neighbours; marks them in reached
// and answers them.
Cells floodOpenGround(const MapAnalysis& map, Cells frontier, std::vector<std::uint8_t>& reached) {
    for (const auto& [px, py] : frontier) reached[map.cellIndex(px, py)] = 1;
    Cells region = frontier;
    while (!frontier.empty()) {
        const auto [px, py] = frontier.back();
        frontier.pop_back();
        const std::pair<int, int> neighbours[] = {
            {px + 1, py}, {px, py - 1}, {px - 1, py}, {px, py + 1}};
        for (const auto& [nx, ny] : neighbours) {
            if (!map.insidePlayable(nx, ny) || reached[map.cellIndex(nx, ny)]) continue;
            if (!map.isOpenCell(nx, ny, GroundNoDestructibles)) continue;
            reached[map.cellIndex(nx, ny)] = 1;
            frontier.emplace_back(nx, ny);
            region.emplace_back(nx, ny);
        }
    }
    return region;
}

void closeEveryLayer(MapAnalysis& map, const Cells& cells) {
    for (const auto& [px, py] : cells) map.setAllLayersCell(px, py, 0);
}

// Cells of the largest 4-connected region open on layer 0.
std::size_t largestOpenRegion(const MapAnalysis& map) {
    std::vector<std::uint8_t> reached(map.cellIndex(0, map.playableHeight), 0);
    std::size_t largest = 0;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            if (reached[map.cellIndex(px, py)] || !map.isOpenCell(px, py, GroundNoDestructibles)) {
                continue;
            }
            largest = std::max(largest, floodOpenGround(map, {{px, py}}, reached).size());
        }
    }
    return largest;
}

// The playable vertices of one cliff level that touch the seed vertex through any of
// their 8 neighbours, marked per playable vertex (playableVertexCountX per row).
std::vector<std::uint8_t> levelRegion(const MapAnalysis& map, int seedX, int seedY) {
    const int countX = map.playableVertexCountX;
    const int countY = map.playableVertexCountY;
    std::vector<std::uint8_t> region(static_cast<std::size_t>(countX * countY), 0);
    const auto index = [countX](int vx, int vy) {
        return static_cast<std::size_t>(vx + vy * countX);
    };
    const std::uint8_t level = map.cliffLevels[index(seedX, seedY)];
    std::vector<std::pair<int, int>> frontier{{seedX, seedY}};
    region[index(seedX, seedY)] = 1;
    while (!frontier.empty()) {
        const auto [vx, vy] = frontier.back();
        frontier.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = vx + dx;
                const int ny = vy + dy;
                if (nx < 0 || ny < 0 || nx >= countX || ny >= countY) continue;
                if (region[index(nx, ny)] || map.cliffLevels[index(nx, ny)] != level) continue;
                region[index(nx, ny)] = 1;
                frontier.emplace_back(nx, ny);
            }
        }
    }
    return region;
}

// Closes every pocket of open ground (a 4-connected region of layer 0) whose cells lie
// wholly on the cliff level under the seed, in the part of that level the seed's vertex
// reaches. The game's own grids show a block-pathing point closing not just the ground
// it stands on but every such pocket around it: the points sit on the crests and in the
// hollows of small cliff features (EastwatchLE's ridges, the pits of BackwaterLE and
// FrostLE, often on a cell the cliff already closed), and the game closes the enclosed
// cells on top of and inside them, however the cliff splits them (63 of EastwatchLE's
// 71 Ground cells that disagreed). Ground that leaves the level, such as a base reached
// by a ramp, is never a pocket of it, so the fill stays inside the feature; nor is the
// map's largest open region, should it lie on one level (a flat map): the bases stand
// on it, and no fill in the grids closes them.
void closePocketsOfTheLevel(MapAnalysis& map, const MapPoint& seed) {
    if (map.cliffLevels.size() !=
            static_cast<std::size_t>(map.playableVertexCountX * map.playableVertexCountY) ||
        map.cliffLevels.empty()) {
        return;
    }
    // The vertex nearest the point, kept to the playable vertices like the seed cell.
    const int seedX = std::clamp(static_cast<int>(std::floor(seed.x + 0.5f)) - map.frame.left, 0,
                                 map.playableVertexCountX - 1);
    const int seedY = std::clamp(static_cast<int>(std::floor(seed.y + 0.5f)) - map.frame.bottom, 0,
                                 map.playableVertexCountY - 1);
    const std::vector<std::uint8_t> region = levelRegion(map, seedX, seedY);
    const int countX = map.playableVertexCountX;
    const auto onTheLevel = [&](int px, int py) {
        if (px + 1 >= countX || py + 1 >= map.playableVertexCountY) return false;
        const std::size_t v = static_cast<std::size_t>(px + py * countX);
        return region[v] && region[v + 1] && region[v + countX] && region[v + countX + 1];
    };
    std::vector<std::uint8_t> reached(map.cellIndex(0, map.playableHeight), 0);
    std::vector<Cells> pockets;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            if (reached[map.cellIndex(px, py)] || !onTheLevel(px, py) ||
                !map.isOpenCell(px, py, GroundNoDestructibles)) {
                continue;
            }
            const Cells pocket = floodOpenGround(map, {{px, py}}, reached);
            const bool wholly = std::all_of(pocket.begin(), pocket.end(), [&](const auto& cell) {
                return onTheLevel(cell.first, cell.second);
            });
            if (wholly) pockets.push_back(pocket);
        }
    }
    if (pockets.empty()) return;
    const std::size_t largest = largestOpenRegion(map);
    for (const Cells& pocket : pockets) {
        if (pocket.size() < largest) closeEveryLayer(map, pocket);
    }
}

// Whether footprints.txt gives the type a footprint of any kind.
bool namedInFootprintsFile(const Configuration& settings, const std::string& typeName) {
    for (const auto& [kind, names] : settings.footprints) {
        if (findFootprint(settings, kind, typeName, 0.0f)) return true;
    }
    return false;
}

}  // namespace

void fillBlockPathing(MapAnalysis& map, const MapPoint& seed) {
    if (map.playableWidth <= 0 || map.playableHeight <= 0) return;
    // The game's own pathing grids show it filling from points beyond the playable area
    // too: EastwatchLE's strips between the map's edge and a cliff are seeded beyond the
    // edge. A seed outside is taken to the nearest playable cell.
    const int px = std::clamp(seed.playableCellX, 0, map.playableWidth - 1);
    const int py = std::clamp(seed.playableCellY, 0, map.playableHeight - 1);
    if (map.isOpenCell(px, py, GroundNoDestructibles)) {
        std::vector<std::uint8_t> reached(map.cellIndex(0, map.playableHeight), 0);
        closeEveryLayer(map, floodOpenGround(map, {{px, py}}, reached));
    }
    closePocketsOfTheLevel(map, seed);
}

void stamp(MapAnalysis& map, const StampRequest& request) {
    const FootprintDef* footprint =
        findFootprint(*map.settings, request.kind, request.typeName, request.rotation);
    if (!footprint) return;
    const FootprintKind kind = kindOf(request);
    const std::vector<std::int32_t>& offsets = footprint->coordinates;
    const Anchor anchor = anchorOf(request, offsets);
    for (std::size_t i = 0; i + 1 < offsets.size(); i += 2) {
        // footprints.txt holds no larger offsets; a definition made otherwise is kept
        // from overflowing the cell conversion all the same.
        if (!isFootprintOffsetInRange(offsets[i]) || !isFootprintOffsetInRange(offsets[i + 1])) {
            continue;
        }
        const MapPoint cell =
            offsetCell(map.frame, request.position, anchor, offsets[i], offsets[i + 1]);
        if (map.insidePlayable(cell.playableCellX, cell.playableCellY))
            applyFootprintKind(map, kind, cell);
    }
    if (offsets.size() % 2 != 0) {
        fatalError("Odd number of coordinates for footprint %s %s.\n", request.kind.c_str(),
                   request.typeName.c_str());
    }
}

void stampFootprints(MapAnalysis& map, PendingStamps& pending, const GameData* gameData) {
    for (const MapPoint& seed : pending.blockPathingPoints) fillBlockPathing(map, seed);
    pending.blockPathingPoints.clear();
    ObjectStamping byData;
    byData.data = gameData;
    std::map<std::string, bool> named;  // type -> footprints.txt names it
    bool byFile = true;                 // of the object whose requests these are
    for (const StampRequest& request : pending.stamps) {
        if (request.firstOfObject) {
            auto known = named.find(request.typeName);
            if (known == named.end()) {
                known = named
                            .emplace(request.typeName,
                                     namedInFootprintsFile(*map.settings, request.typeName))
                            .first;
            }
            byFile = !gameData || known->second;
            if (!byFile) stampByGameData(map, byData, request);
        }
        if (byFile) stamp(map, request);
    }
    pending.stamps.clear();
    finishStampingByGameData(map, byData);
}
