// Indexed binary min-heap over path nodes, ordered by PathNode::key.
#pragma once

#include <vector>

#include "analysis/path_node.h"

// Slot 0 is the root; the parent of slot i is i / 2 and its children are 2i and
// 2i + 1. These index rules fix the order in which equal keys come out.
struct NodeHeap {
    std::vector<PathNode*> slots;  // entries at positions >= count are leftovers
    int count = 0;
};
