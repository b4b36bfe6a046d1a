/*
 * A binary min-heap of path nodes ordered by key, in which each node also records its own slot, so
 * that heapDecreaseKey finds it without a search. Every move must therefore update the array and
 * heapSlot together, which placeAt does. Only the first count slots are live; entries beyond them
 * may hold old pointers.
 */
#include "model/node_heap.h"

#include <cstddef>
#include <utility>

#include "model/log.h"

namespace {

void placeAt(NodeHeap& heap, int slot, PathNode* node) {
    heap.slots[static_cast<std::size_t>(slot)] = node;
    node->heapSlot = slot;
}

void swapSlots(NodeHeap& heap, int a, int b) {
    PathNode* first = heap.slots[static_cast<std::size_t>(a)];
    PathNode* second = heap.slots[static_cast<std::size_t>(b)];
    placeAt(heap, a, second);
    placeAt(heap, b, first);
}

float keyAt(const NodeHeap& heap, int slot) {
    return heap.slots[static_cast<std::size_t>(slot)]->key;
}

// Ties keep the parent, then prefer the left child.
void siftDown(NodeHeap& heap, int slot) {
    for (;;) {
        int chosen = slot;
        // Slot 0 has slot 1 as its single child, since its left child works out as itself and
        // never compares smaller. From slot 1 on, the children are 2 * slot and 2 * slot + 1, so
        // slot 3 has 6 and 7.
        const int left = 2 * slot;
        if (left < heap.count && keyAt(heap, chosen) > keyAt(heap, left)) chosen = left;
        if (left + 1 < heap.count && keyAt(heap, chosen) > keyAt(heap, left + 1)) chosen = left + 1;
        if (chosen == slot) return;
        swapSlots(heap, slot, chosen);
        slot = chosen;
    }
}

}  // namespace

// Appends without sifting up, so the order holds only if the node's key is not below its parent's.
void heapPush(NodeHeap& heap, PathNode* node) {
    const std::size_t position = static_cast<std::size_t>(heap.count);
    if (position >= heap.slots.size()) heap.slots.resize(position * 2 + 10, nullptr);
    placeAt(heap, heap.count, node);
    ++heap.count;
}

// An equal key is accepted and moves nothing. A node already extracted has heapSlot -1, so only
// its key changes.
void heapDecreaseKey(NodeHeap& heap, PathNode* node, float newKey) {
    if (newKey > node->key) fatalError("New key is larger than current key.\n");
    node->key = newKey;
    int slot = node->heapSlot;
    while (slot > 0 && keyAt(heap, slot / 2) > newKey) {
        swapSlots(heap, slot, slot / 2);
        slot /= 2;
    }
}

PathNode* heapExtractMin(NodeHeap& heap) {
    if (heap.count == 0) fatalError("Heap underflow.\n");
    PathNode* root = heap.slots[0];
    root->heapSlot = -1;
    --heap.count;
    if (heap.count > 0) {
        // The last live node fills the gap at the root and then sinks to its place.
        placeAt(heap, 0, heap.slots[static_cast<std::size_t>(heap.count)]);
        siftDown(heap, 0);
    }
    return root;
}

void heapFillEqualKeys(NodeHeap& heap, const std::vector<PathNode*>& nodes, float key) {
    // The slot array ends as large as pushing one by one would leave it.
    std::size_t size = heap.slots.size();
    while (size < nodes.size()) size = size * 2 + 10;
    if (size != heap.slots.size()) heap.slots.resize(size, nullptr);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // With all keys equal any arrangement is a valid heap, so no sifting is needed.
        heap.slots[i] = nodes[i];
        nodes[i]->heapSlot = static_cast<int>(i);
        nodes[i]->key = key;
    }
    heap.count = static_cast<int>(nodes.size());
}
