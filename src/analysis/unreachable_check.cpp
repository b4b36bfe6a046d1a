// The unreachable rule: open ground no start location walks to with every
// destructible gone, in pockets (8-connected groups of such cells) named with their
// size and place, and the bases whose town-hall spot lies in one. A pocket that a
// walk through resources reaches opens once its mineral wall is mined.
//
// Two breadth-first floods over the path graph from the start locations: linear in
// the open cells.
#include <algorithm>
#include <cstdint>

#include "analysis/map_checks.h"
#include "analysis/path_graph.h"
#include "model/cell_flood.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// The start location's node on the layer: its cell's, else the nearest open cell
// within its town hall's footprint; null when none is open.
const PathNode* startNode(const MapAnalysis& map, const StartLocation& start, int layer) {
    for (int reach = 0; reach <= 2; ++reach) {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = start.playableCellX + dx, py = start.playableCellY + dy;
                if (!map.insidePlayable(px, py)) continue;
                const int index =
                    map.cellNodes[static_cast<std::size_t>(layer)][map.cellIndex(px, py)];
                if (index != kNoNode)
                    return &map.nodeStorage[static_cast<std::size_t>(layer)]
                                           [static_cast<std::size_t>(index)];
            }
        }
    }
    return nullptr;
}

// Per playable cell, 1 where a start location walks on the layer.
std::vector<std::uint8_t> reachedCells(const MapAnalysis& map, int layer) {
    std::vector<std::uint8_t> reached(
        static_cast<std::size_t>(map.playableWidth) * map.playableHeight, 0);
    if (map.cellNodes[static_cast<std::size_t>(layer)].empty()) return reached;
    std::vector<const PathNode*> queue;
    const auto visit = [&](const PathNode* node) {
        const std::size_t cell =
            map.cellIndex(node->location.playableCellX, node->location.playableCellY);
        if (reached[cell]) return;
        reached[cell] = 1;
        queue.push_back(node);
    };
    for (const auto& start : map.startLocations) {
        if (const PathNode* node = startNode(map, *start, layer)) visit(node);
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (int slot = 0; slot < kNeighbourSlots; ++slot) {
            if (const PathNode* neighbour = linkedNode(map, *queue[next], slot, layer))
                visit(neighbour);
        }
    }
    return reached;
}

struct Pocket {
    std::vector<int> cells;
    bool opensByMining = false;
};

// The open GroundNoDestructibles cells no start reaches, in groups, the largest first.
std::vector<Pocket> pocketsOf(const MapAnalysis& map, const std::vector<std::uint8_t>& reached,
                              const std::vector<std::uint8_t>& reachedThroughResources) {
    std::vector<std::uint8_t> unreached(reached.size(), 0);
    for (std::size_t cell = 0; cell < reached.size(); ++cell) {
        unreached[cell] = !reached[cell] && cellOpen(map, static_cast<int>(cell),
                                                     PathLayer::GroundNoDestructibles)
                              ? 1
                              : 0;
    }
    std::vector<Pocket> pockets;
    for (std::vector<int>& cells : cellGroups(map, unreached)) {
        Pocket pocket;
        pocket.opensByMining = std::any_of(cells.begin(), cells.end(), [&](int cell) {
            return reachedThroughResources[static_cast<std::size_t>(cell)] != 0;
        });
        pocket.cells = std::move(cells);
        pockets.push_back(std::move(pocket));
    }
    std::stable_sort(pockets.begin(), pockets.end(), [](const Pocket& a, const Pocket& b) {
        return a.cells.size() > b.cells.size();
    });
    return pockets;
}

// The bases whose town-hall spot's centre cell lies in the pocket.
std::string basesIn(const MapAnalysis& map, const Pocket& pocket) {
    std::string text;
    for (const mapvane::Base& base : map.figures.bases) {
        if (!base.townHall) continue;
        const int px = static_cast<int>(base.townHall->x) - map.frame.left;
        const int py = static_cast<int>(base.townHall->y) - map.frame.bottom;
        if (!map.insidePlayable(px, py)) continue;
        const int cell = static_cast<int>(map.cellIndex(px, py));
        if (std::find(pocket.cells.begin(), pocket.cells.end(), cell) == pocket.cells.end())
            continue;
        text += text.empty() ? ", bases " : " ";
        text += std::to_string(base.number);
    }
    return text;
}

}  // namespace

MapCheck checkUnreachable(const MapAnalysis& map) {
    MapCheck check;
    check.id = "unreachable";
    check.threshold =
        "every open ground cell walkable from a start location with the rocks gone (warn)";
    const std::vector<std::uint8_t> reached = reachedCells(map, PathLayer::GroundNoDestructibles);
    const std::vector<std::uint8_t> mined = reachedCells(map, PathLayer::GroundThroughResources);
    const std::vector<Pocket> pockets = pocketsOf(map, reached, mined);
    std::size_t cells = 0;
    for (const Pocket& pocket : pockets) {
        cells += pocket.cells.size();
        float x = 0.0f, y = 0.0f;
        cellsPlace(map, pocket.cells, x, y);
        check.findings.push_back(
            {x, y,
             checkText("%zu-cell pocket %s%s", pocket.cells.size(),
                       pocket.opensByMining ? "that opens once its minerals are mined"
                                            : "enclosed: no walk leads in",
                       basesIn(map, pocket).c_str())});
    }
    check.figure =
        checkText("%zu open cells in %zu pockets no start location reaches", cells, pockets.size());
    check.verdict = pockets.empty() ? Verdict::Pass : Verdict::Warn;
    return check;
}

}  // namespace mapvane_internal
