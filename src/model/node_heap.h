// Indexed binary min-heap over the nodes of one layer, named by node index and
// ordered by the heap's own keys: a search's state lives here, never in the nodes.
#pragma once

#include <vector>

namespace mapvane_internal {

// Slot 0 is the root; the parent of slot i is i / 2 and its children are 2i and
// 2i + 1. These index rules fix the order in which equal keys come out.
// slotOf names every live node's slot; an extracted node has slotOf -1 and keeps
// its last key. keys and slotOf cover every node index the heap is given.
// Each slot repeats its node's key beside the node, so that sifting reads one
// entry per slot; the operations keep slots[i].key equal to keys[slots[i].node].
struct HeapSlot {
    float key = 0.0f;
    int node = 0;
};

struct NodeHeap {
    std::vector<HeapSlot> slots;  // by slot; entries at positions >= count are leftovers
    std::vector<float> keys;      // by node index: the tentative distance during a search
    std::vector<int> slotOf;      // by node index: the node's slot, -1 once extracted
    int count = 0;
};

// Appends the node at slot count with its present key (the caller sets it before
// or lowers it after). A write past the end of slots first grows the array to
// (position * 2 + 10) entries.
void heapPush(NodeHeap& heap, int node);

// Lowers the node's key and moves it up while its parent's key is strictly greater,
// so equal keys never swap. A larger key is an analysis fault; an equal one moves nothing.
void heapDecreaseKey(NodeHeap& heap, int node, float newKey);

// Removes and returns the root. The last entry takes the root's place and sinks;
// on ties it stays above its children, and the left child (2i) wins over the right.
// An analysis fault on an empty heap.
int heapExtractMin(NodeHeap& heap);

// The same heap as pushing nodes 0 to nodeCount - 1 in order, setting each key to
// the given value and lowering it to that same value (which moves nothing): all keys
// equal is a valid heap in slot order, so this is a plain fill. Sizes keys and slotOf
// to nodeCount. The heap must be empty.
void heapFillEqualKeys(NodeHeap& heap, int nodeCount, float key);

}  // namespace mapvane_internal
