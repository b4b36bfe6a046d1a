// One node of a layer's movement graph: an open cell with sixteen links.
#pragma once

#include "model/map_point.h"

constexpr int kNeighbourSlots = 16;

// Nodes are allocated once per map and never move, so links, caches and bases
// hold raw pointers to them.
struct PathNode {
    int index = 0;                               // position in the layer's node list
    MapPoint location;                           // fromPlayableCell of the node's cell
    PathNode* neighbours[kNeighbourSlots] = {};  // by slot; null where there is no link
    int heapSlot = 0;                            // slot in the search heap, -1 once extracted
    float key = 0.0f;                            // tentative distance during a search
    bool pathsDone = false;                      // shortest paths from this node are cached
};
