// One node of a layer's movement graph: an open cell and which of its sixteen
// steps lead to another node.
#pragma once

#include <cstdint>

#include "model/map_point.h"

namespace mapvane_internal {

constexpr int kNeighbourSlots = 16;

// A cell closed on a layer, in the layers' node index grids.
constexpr int kNoNode = -1;

// Nodes are allocated once per map and never move, so bases and searches hold raw
// pointers to them. Nothing writes a node after the graph pass: a search keeps its
// state in its own arrays, indexed by node index. The node linked in a slot is the
// node of the cell one step away (path_graph.h, linkedIndex): the graph keeps one
// bit per link, not the link's target.
struct PathNode {
    int index = 0;            // position in the layer's node list and in its node storage
    MapPoint location;        // fromPlayableCell of the node's cell
    std::uint16_t links = 0;  // bit s set where the step of slot s leads to a node
};

static_assert(sizeof(PathNode) <= 56, "a node is its index, its point and its link bits");

constexpr bool hasLink(const PathNode& node, int slot) { return (node.links >> slot) & 1u; }

}  // namespace mapvane_internal
