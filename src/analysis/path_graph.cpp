#include "analysis/path_graph.h"

#include <cmath>
#include <cstddef>

#include "model/log.h"
#include "model/map_analysis.h"

namespace {

const float kRootTwo = static_cast<float>(std::sqrt(2.0));
const float kRootFive = static_cast<float>(std::sqrt(5.0));

// The eight steps each unordered pair of cells is considered through, in sweep order.
constexpr int kForwardSlots[8] = {0, 1, 4, 5, 8, 9, 10, 11};

std::size_t tableEntry(const MapAnalysis& map, int px, int py, int layer) {
    return layerSlot(map.cellIndex(px, py), layer);
}

// Guarded like every per-cell table of the analysis; the sweeps stay inside.
void storeNode(MapAnalysis& map, int px, int py, int layer, PathNode* node) {
    if (!map.insidePlayable(px, py)) {
        analysisFault("Attempt to access data from unplayable cell (%d, %d).\n", px, py);
    }
    map.nodeTable[tableEntry(map, px, py, layer)] = node;
}

PathNode* nodeAtCell(const MapAnalysis& map, int px, int py, int layer) {
    if (!map.insidePlayable(px, py)) return nullptr;
    return map.nodeTable[tableEntry(map, px, py, layer)];
}

int countOpenCells(const MapAnalysis& map, int layer) {
    int open = 0;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            if (map.isOpenCell(px, py, layer)) ++open;
        }
    }
    return open;
}

void createNodes(MapAnalysis& map, int layer) {
    std::vector<PathNode>& storage = map.nodeStorage[layer];
    std::vector<PathNode*>& list = map.layerNodes[layer];
    storage.assign(static_cast<std::size_t>(countOpenCells(map, layer)), PathNode{});
    list.clear();
    list.reserve(storage.size());
    for (int px = 0; px < map.playableWidth; ++px) {
        for (int py = 0; py < map.playableHeight; ++py) {
            PathNode* node = nullptr;
            if (map.isOpenCell(px, py, layer)) {
                node = &storage[list.size()];
                node->index = static_cast<int>(list.size());
                node->location = fromPlayableCell(map.frame, px, py);
                list.push_back(node);
            }
            storeNode(map, px, py, layer, node);
        }
    }
}

// A long step also needs the two cells its straight segment crosses: the axis cell
// and the diagonal cell on its side.
bool longStepClear(const MapAnalysis& map, int px, int py, int layer, int slot) {
    const int dx = slotDx[slot];
    const int dy = slotDy[slot];
    const int axisDx = (dx == 2 || dx == -2) ? dx / 2 : 0;
    const int axisDy = (dy == 2 || dy == -2) ? dy / 2 : 0;
    const int diagonalDx = dx > 0 ? 1 : -1;
    const int diagonalDy = dy > 0 ? 1 : -1;
    return nodeAtCell(map, px + axisDx, py + axisDy, layer) != nullptr &&
           nodeAtCell(map, px + diagonalDx, py + diagonalDy, layer) != nullptr;
}

void linkNode(MapAnalysis& map, PathNode& node, int px, int py, int layer) {
    for (int slot : kForwardSlots) {
        PathNode* target = nodeAtCell(map, px + slotDx[slot], py + slotDy[slot], layer);
        if (target == nullptr) continue;
        if (slot >= 8 && !longStepClear(map, px, py, layer, slot)) continue;
        node.neighbours[slot] = target;
        target->neighbours[reverseSlot(slot)] = &node;
    }
}

void linkNodes(MapAnalysis& map, int layer) {
    for (PathNode* node : map.layerNodes[layer]) {
        linkNode(map, *node, node->location.playableCellX, node->location.playableCellY, layer);
    }
}

}  // namespace

const float stepCost[kNeighbourSlots] = {
    1.0f,      1.0f,      1.0f,      1.0f,      kRootTwo,  kRootTwo,  kRootTwo,  kRootTwo,
    kRootFive, kRootFive, kRootFive, kRootFive, kRootFive, kRootFive, kRootFive, kRootFive,
};

void buildPathGraphs(MapAnalysis& map) {
    const std::size_t cells =
        static_cast<std::size_t>(map.playableWidth) * static_cast<std::size_t>(map.playableHeight);
    map.nodeTable.assign(cells * kLayerCount, nullptr);
    for (int layer = 0; layer < kLayerCount; ++layer) buildLayerGraph(map, layer);
}

void buildLayerGraph(MapAnalysis& map, int layer) {
    const std::size_t cells =
        static_cast<std::size_t>(map.playableWidth) * static_cast<std::size_t>(map.playableHeight);
    if (map.nodeTable.size() != cells * kLayerCount)
        map.nodeTable.assign(cells * kLayerCount, nullptr);
    createNodes(map, layer);
    linkNodes(map, layer);
}

PathNode* nodeAt(const MapAnalysis& map, const MapPoint& point, int layer) {
    if (layer < 0 || layer >= kLayerCount || map.nodeTable.empty()) return nullptr;
    return nodeAtCell(map, point.playableCellX, point.playableCellY, layer);
}
