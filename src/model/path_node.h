// One node of a layer's movement graph: an open cell with sixteen links.
#pragma once

#include "model/map_point.h"

constexpr int kNeighbourSlots = 16;

// Nodes are allocated once per map and never move, so links and bases hold raw
// pointers to them. Nothing writes a node after the graph pass: a search keeps its
// state in its own arrays, indexed by node index.
struct PathNode {
    int index = 0;      // position in the layer's node list and in its node storage
    MapPoint location;  // fromPlayableCell of the node's cell
    PathNode* neighbours[kNeighbourSlots] = {};  // by slot; null where there is no link
};
