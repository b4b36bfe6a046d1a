// The movement graph of each passability layer: one node per open cell, linked to
// the open cells one step around it (eight neighbours) and one knight's move away.
//
// Read in this order: the slot tables below, then buildLayerGraph (node creation
// column by column, then linking), then nodeAt, the one way passes find a node.
#pragma once

#include "model/map_point.h"
#include "model/path_node.h"

namespace mapvane_internal {

struct MapAnalysis;

// Cost of the step in each neighbour slot: 1 for the axis steps (slots 0-3), the
// float nearest to the square root of 2 for the diagonals (4-7) and of 5 for the
// long steps (8-15), both roots taken in double. Read-only after start-up.
extern const float stepCost[kNeighbourSlots];

// Cell offset of the step in each slot.
constexpr int slotDx[kNeighbourSlots] = {0, 1, 0, -1, 1, 1, -1, -1, 1, 2, 2, 1, -1, -2, -2, -1};
constexpr int slotDy[kNeighbourSlots] = {1, 0, -1, 0, 1, -1, -1, 1, 2, 1, -1, -2, -2, -1, 1, 2};

// The slot of the opposite step: +2 within slots 0-3 and 4-7, +4 within 8-15.
constexpr int reverseSlot(int slot) {
    return slot < 4 ? (slot + 2) % 4 : slot < 8 ? 4 + (slot + 2) % 4 : 8 + (slot + 4) % 8;
}

// Builds the graphs of layers 0 to 6 in order. Once per map, after countPassable.
void buildPathGraphs(MapAnalysis& map);

// Creates the nodes of one layer (column by column, bottom up, so node numbers run
// that way), its cell grid (cellNodes) and its links. The layer's nodes live in
// nodeStorage and never move. A rebuilt layer numbers its nodes afresh: searches
// made before it are void, so a search object (path_search.h, path_queries.h) must
// not outlive a rebuild.
void buildLayerGraph(MapAnalysis& map, int layer);

// The node of the point's playable cell on the layer; null when that cell is outside
// the playable area, blocked on the layer, or the graphs are not built. Never a fault.
PathNode* nodeAt(const MapAnalysis& map, const MapPoint& point, int layer);

// The node linked from `node` (a node of the layer) in `slot`; null where the slot
// has no link.
PathNode* linkedNode(const MapAnalysis& map, const PathNode& node, int slot, int layer);

// What a search reads of one layer's graph, gathered once per search: a link's
// target is the node of the cell one step away in the layer's cell grid.
struct LayerLinks {
    const PathNode* nodes = nullptr;       // the layer's storage, by node index
    const int* cellNodes = nullptr;        // the layer's cell grid
    int width = 0;                         // playable width, cells
    int slotOffset[kNeighbourSlots] = {};  // grid index step of each slot: dx + dy * width
};

// Valid while the layer is not rebuilt.
LayerLinks layerLinks(const MapAnalysis& map, int layer);

// The grid index of the node's cell.
inline int cellOf(const LayerLinks& links, const PathNode& node) {
    return node.location.playableCellX + node.location.playableCellY * links.width;
}

// The node index linked from the cell in `slot`; the slot's bit must be set.
inline int linkedIndex(const LayerLinks& links, int cell, int slot) {
    return links.cellNodes[cell + links.slotOffset[slot]];
}

}  // namespace mapvane_internal
