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

namespace mapvane_internal {

namespace {

// The kind of a request; a footprints.txt entry of a kind without an effect is a
// broken file.
FootprintKind kindOf(const StampRequest& request) {
    FootprintKind kind = FootprintKind::Doodad;
    if (footprintKindOf(request.kind, kind)) return kind;
    analysisFault("Placed object %s has unknown type %s.", request.typeName.c_str(),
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

constexpr std::int32_t kNone = -1;

// The open ground of layer 0 in its 4-connected regions, and the cliff levels in their
// parts (vertices of one level, 8-connected), each labelled once before the fills. A
// fill closes whole regions, so the regions left open never change and every fill is
// answered from these labels. Regions and parts are numbered in scan order.
struct OpenGround {
    std::vector<std::int32_t> regionOfCell;  // per playable cell (cellIndex); kNone: closed
    std::vector<Cells> regions;              // the cells of each region
    std::vector<std::uint8_t> closed;        // per region: closed by a fill
    std::vector<std::int32_t> bySize;        // regions, largest first (ties in scan order)
    std::size_t firstOpenBySize = 0;         // every region before it in bySize is closed
    std::vector<std::int32_t> partOfVertex;  // per playable vertex; empty: no cliff levels
    // Per part: the regions whose cells all lie on it, until a seed on the part has
    // closed those it closes.
    std::vector<std::vector<std::int32_t>> pocketsOfPart;
};

void labelRegions(const MapAnalysis& map, OpenGround& ground) {
    ground.regionOfCell.assign(map.cellIndex(0, map.playableHeight), kNone);
    std::vector<std::uint8_t> reached(ground.regionOfCell.size(), 0);
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            if (reached[map.cellIndex(px, py)] || !map.isOpenCell(px, py, GroundNoDestructibles)) {
                continue;
            }
            const auto region = static_cast<std::int32_t>(ground.regions.size());
            ground.regions.push_back(floodOpenGround(map, {{px, py}}, reached));
            for (const auto& [x, y] : ground.regions.back()) {
                ground.regionOfCell[map.cellIndex(x, y)] = region;
            }
        }
    }
    ground.closed.assign(ground.regions.size(), 0);
    ground.bySize.resize(ground.regions.size());
    for (std::size_t r = 0; r < ground.bySize.size(); ++r) {
        ground.bySize[r] = static_cast<std::int32_t>(r);
    }
    std::stable_sort(ground.bySize.begin(), ground.bySize.end(), [&](auto a, auto b) {
        return ground.regions[static_cast<std::size_t>(a)].size() >
               ground.regions[static_cast<std::size_t>(b)].size();
    });
}

// The parts of the cliff levels: playable vertices of one level that touch through any
// of their 8 neighbours share a number.
std::vector<std::int32_t> labelLevelParts(const MapAnalysis& map, std::size_t& partCount) {
    const int countX = map.playableVertexCountX;
    const int countY = map.playableVertexCountY;
    std::vector<std::int32_t> part(map.cliffLevels.size(), kNone);
    const auto index = [countX](int vx, int vy) {
        return static_cast<std::size_t>(vx + vy * countX);
    };
    partCount = 0;
    std::vector<std::pair<int, int>> frontier;
    for (std::size_t start = 0; start < part.size(); ++start) {
        if (part[start] != kNone) continue;
        const auto number = static_cast<std::int32_t>(partCount++);
        const std::uint8_t level = map.cliffLevels[start];
        part[start] = number;
        frontier.emplace_back(static_cast<int>(start) % countX, static_cast<int>(start) / countX);
        while (!frontier.empty()) {
            const auto [vx, vy] = frontier.back();
            frontier.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = vx + dx;
                    const int ny = vy + dy;
                    if (nx < 0 || ny < 0 || nx >= countX || ny >= countY) continue;
                    if (part[index(nx, ny)] != kNone || map.cliffLevels[index(nx, ny)] != level) {
                        continue;
                    }
                    part[index(nx, ny)] = number;
                    frontier.emplace_back(nx, ny);
                }
            }
        }
    }
    return part;
}

// The part all four corners of a playable cell lie on, or kNone.
std::int32_t partOfCell(const MapAnalysis& map, const OpenGround& ground, int px, int py) {
    const int countX = map.playableVertexCountX;
    if (px + 1 >= countX || py + 1 >= map.playableVertexCountY) return kNone;
    const auto v = static_cast<std::size_t>(px + py * countX);
    const std::int32_t part = ground.partOfVertex[v];
    const bool whole = ground.partOfVertex[v + 1] == part &&
                       ground.partOfVertex[v + static_cast<std::size_t>(countX)] == part &&
                       ground.partOfVertex[v + static_cast<std::size_t>(countX) + 1] == part;
    return whole ? part : kNone;
}

// Every region whose cells all lie on one part is a pocket of that part.
void findPockets(const MapAnalysis& map, OpenGround& ground) {
    if (map.cliffLevels.size() !=
            static_cast<std::size_t>(map.playableVertexCountX * map.playableVertexCountY) ||
        map.cliffLevels.empty()) {
        return;
    }
    std::size_t partCount = 0;
    ground.partOfVertex = labelLevelParts(map, partCount);
    ground.pocketsOfPart.assign(partCount, {});
    for (std::size_t r = 0; r < ground.regions.size(); ++r) {
        const Cells& cells = ground.regions[r];
        const std::int32_t part = partOfCell(map, ground, cells[0].first, cells[0].second);
        const auto onThePart = [&](const std::pair<int, int>& cell) {
            return partOfCell(map, ground, cell.first, cell.second) == part;
        };
        if (part != kNone && std::all_of(cells.begin(), cells.end(), onThePart)) {
            ground.pocketsOfPart[static_cast<std::size_t>(part)].push_back(
                static_cast<std::int32_t>(r));
        }
    }
}

OpenGround labelOpenGround(const MapAnalysis& map) {
    OpenGround ground;
    labelRegions(map, ground);
    findPockets(map, ground);
    return ground;
}

void closeRegion(MapAnalysis& map, OpenGround& ground, std::int32_t region) {
    const auto r = static_cast<std::size_t>(region);
    closeEveryLayer(map, ground.regions[r]);
    ground.closed[r] = 1;
}

// Cells of the largest region still open.
std::size_t largestOpenRegion(OpenGround& ground) {
    while (ground.firstOpenBySize < ground.bySize.size() &&
           ground.closed[static_cast<std::size_t>(ground.bySize[ground.firstOpenBySize])]) {
        ++ground.firstOpenBySize;
    }
    if (ground.firstOpenBySize == ground.bySize.size()) return 0;
    return ground.regions[static_cast<std::size_t>(ground.bySize[ground.firstOpenBySize])].size();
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
void closePocketsOfTheLevel(MapAnalysis& map, OpenGround& ground, const MapPoint& seed) {
    if (ground.partOfVertex.empty()) return;
    // The vertex nearest the point, kept to the playable vertices like the seed cell.
    const int seedX = std::clamp(static_cast<int>(std::floor(seed.x + 0.5f)) - map.frame.left, 0,
                                 map.playableVertexCountX - 1);
    const int seedY = std::clamp(static_cast<int>(std::floor(seed.y + 0.5f)) - map.frame.bottom, 0,
                                 map.playableVertexCountY - 1);
    const auto part = static_cast<std::size_t>(
        ground.partOfVertex[static_cast<std::size_t>(seedX + seedY * map.playableVertexCountX)]);
    std::vector<std::int32_t>& pockets = ground.pocketsOfPart[part];
    if (pockets.empty()) return;
    const std::size_t largest = largestOpenRegion(ground);
    for (const std::int32_t pocket : pockets) {
        const auto r = static_cast<std::size_t>(pocket);
        if (!ground.closed[r] && ground.regions[r].size() < largest)
            closeRegion(map, ground, pocket);
    }
    // A pocket left open is as large as the largest region, and stays so while it is
    // open, as regions only close: no later seed closes it as a pocket.
    pockets.clear();
}

// The fill of one point: the region of its cell, then the pockets of its level.
void fillFromSeed(MapAnalysis& map, OpenGround& ground, const MapPoint& seed) {
    // The game's own pathing grids show it filling from points beyond the playable area
    // too: EastwatchLE's strips between the map's edge and a cliff are seeded beyond the
    // edge. A seed outside is taken to the nearest playable cell.
    const int px = std::clamp(seed.playableCellX, 0, map.playableWidth - 1);
    const int py = std::clamp(seed.playableCellY, 0, map.playableHeight - 1);
    const std::int32_t region = ground.regionOfCell[map.cellIndex(px, py)];
    if (region != kNone && !ground.closed[static_cast<std::size_t>(region)]) {
        closeRegion(map, ground, region);
    }
    closePocketsOfTheLevel(map, ground, seed);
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
    OpenGround ground = labelOpenGround(map);
    fillFromSeed(map, ground, seed);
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
        analysisFault("Odd number of coordinates for footprint %s %s.\n", request.kind.c_str(),
                      request.typeName.c_str());
    }
}

void stampFootprints(MapAnalysis& map, PendingStamps& pending, const GameData* gameData) {
    if (!pending.blockPathingPoints.empty() && map.playableWidth > 0 && map.playableHeight > 0) {
        OpenGround ground = labelOpenGround(map);
        for (const MapPoint& seed : pending.blockPathingPoints) fillFromSeed(map, ground, seed);
    }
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

}  // namespace mapvane_internal
