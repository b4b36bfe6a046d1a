// Indexed binary min-heap over path nodes, ordered by PathNode::key.
#pragma once

#include <vector>

#include "model/path_node.h"

// Slot 0 is the root; the parent of slot i is i / 2 and its children are 2i and
// 2i + 1. These index rules fix the order in which equal keys come out.
// Every live node's heapSlot names its slot; an extracted node has heapSlot -1.
struct NodeHeap {
    std::vector<PathNode*> slots;  // entries at positions >= count are leftovers
    int count = 0;
};

// Appends the node at slot count; the caller sets its key. A write past the end of
// slots first grows the array to (position * 2 + 10) entries.
void heapPush(NodeHeap& heap, PathNode* node);

// Lowers the node's key and moves it up while its parent's key is strictly greater,
// so equal keys never swap. A larger key is fatal; an equal one moves nothing.
void heapDecreaseKey(NodeHeap& heap, PathNode* node, float newKey);

// Removes and returns the root. The last entry takes the root's place and sinks;
// on ties it stays above its children, and the left child (2i) wins over the right.
// Fatal on an empty heap.
PathNode* heapExtractMin(NodeHeap& heap);

// The same heap as pushing every node in order, setting its key to the given value
// and lowering it to that same value (which moves nothing): all keys equal is a
// valid heap in slot order, so this is a plain fill. The heap must be empty.
void heapFillEqualKeys(NodeHeap& heap, const std::vector<PathNode*>& nodes, float key);
