#include "analysis/path_graph.h"

#include <cmath>
#include <cstddef>

#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// Both roots must stay defined above stepCost: globals in one source file are initialised in order
// of definition, and the table copies these values.
const float kRootTwo = static_cast<float>(std::sqrt(2.0));
const float kRootFive = static_cast<float>(std::sqrt(5.0));

// The eight steps each unordered pair of cells is considered through, in sweep order.
constexpr int kForwardSlots[8] = {0, 1, 4, 5, 8, 9, 10, 11};

std::size_t cellCount(const MapAnalysis& map) {
    return static_cast<std::size_t>(map.playableWidth) *
           static_cast<std::size_t>(map.playableHeight);
}

// The node index of a cell; kNoNode outside the playable area or where it is closed.
int nodeIndexAt(const MapAnalysis& map, int px, int py, int layer) {
    if (!map.insidePlayable(px, py)) return kNoNode;
    return map.cellNodes[layer][map.cellIndex(px, py)];
}

// Must use the same open test as createNodes, which takes one storage element for each cell
// counted here.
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
    std::vector<int>& grid = map.cellNodes[layer];
    // Reserved whole before the first node, so that no node moves; each node is
    // written once.
    const std::size_t open = static_cast<std::size_t>(countOpenCells(map, layer));
    storage.clear();
    storage.reserve(open);
    grid.assign(cellCount(map), kNoNode);
    list.clear();
    list.reserve(open);
    for (int px = 0; px < map.playableWidth; ++px) {
        for (int py = 0; py < map.playableHeight; ++py) {
            if (!map.isOpenCell(px, py, layer)) continue;
            const int index = static_cast<int>(storage.size());
            storage.push_back(PathNode{index, fromPlayableCell(map.frame, px, py), 0});
            grid[map.cellIndex(px, py)] = index;
            list.push_back(&storage.back());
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
    return nodeIndexAt(map, px + axisDx, py + axisDy, layer) != kNoNode &&
           nodeIndexAt(map, px + diagonalDx, py + diagonalDy, layer) != kNoNode;
}

// Each pair of cells is considered once, from the node the forward slots start at;
// the step rules are symmetric, so the target gets the reverse link.
void linkNode(MapAnalysis& map, PathNode& node, int layer) {
    const int px = node.location.playableCellX, py = node.location.playableCellY;
    PathNode* storage = map.nodeStorage[layer].data();
    for (int slot : kForwardSlots) {
        const int target = nodeIndexAt(map, px + slotDx[slot], py + slotDy[slot], layer);
        if (target == kNoNode) continue;
        if (slot >= 8 && !longStepClear(map, px, py, layer, slot)) continue;
        node.links = static_cast<std::uint16_t>(node.links | (1u << slot));
        PathNode& back = storage[static_cast<std::size_t>(target)];
        back.links = static_cast<std::uint16_t>(back.links | (1u << reverseSlot(slot)));
    }
}

void linkNodes(MapAnalysis& map, int layer) {
    for (PathNode& node : map.nodeStorage[layer]) linkNode(map, node, layer);
}

}  // namespace

const float stepCost[kNeighbourSlots] = {
    1.0f,      1.0f,      1.0f,      1.0f,      kRootTwo,  kRootTwo,  kRootTwo,  kRootTwo,
    kRootFive, kRootFive, kRootFive, kRootFive, kRootFive, kRootFive, kRootFive, kRootFive,
};

void buildPathGraphs(MapAnalysis& map) {
    for (int layer = 0; layer < kLayerCount; ++layer) buildLayerGraph(map, layer);
}

void buildLayerGraph(MapAnalysis& map, int layer) {
    createNodes(map, layer);
    linkNodes(map, layer);
}

PathNode* nodeAt(const MapAnalysis& map, const MapPoint& point, int layer) {
    if (layer < 0 || layer >= kLayerCount) return nullptr;
    if (map.cellNodes[layer].size() != cellCount(map)) return nullptr;
    const int index = nodeIndexAt(map, point.playableCellX, point.playableCellY, layer);
    if (index == kNoNode) return nullptr;
    return map.layerNodes[layer][static_cast<std::size_t>(index)];
}

PathNode* linkedNode(const MapAnalysis& map, const PathNode& node, int slot, int layer) {
    if (!hasLink(node, slot)) return nullptr;
    const int index = nodeIndexAt(map, node.location.playableCellX + slotDx[slot],
                                  node.location.playableCellY + slotDy[slot], layer);
    return map.layerNodes[layer][static_cast<std::size_t>(index)];
}

LayerLinks layerLinks(const MapAnalysis& map, int layer) {
    LayerLinks links;
    links.nodes = map.nodeStorage[layer].data();
    links.cellNodes = map.cellNodes[layer].data();
    links.width = map.playableWidth;
    for (int slot = 0; slot < kNeighbourSlots; ++slot) {
        links.slotOffset[slot] = slotDx[slot] + slotDy[slot] * map.playableWidth;
    }
    return links;
}

}  // namespace mapvane_internal
