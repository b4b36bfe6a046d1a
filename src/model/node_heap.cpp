#include "model/node_heap.h"

#include <cstddef>

#include "model/log.h"

namespace {

std::size_t at(int position) { return static_cast<std::size_t>(position); }

void placeAt(NodeHeap& heap, int slot, int node) {
    heap.slots[at(slot)] = node;
    heap.slotOf[at(node)] = slot;
}

void swapSlots(NodeHeap& heap, int a, int b) {
    const int first = heap.slots[at(a)];
    const int second = heap.slots[at(b)];
    placeAt(heap, a, second);
    placeAt(heap, b, first);
}

float keyAt(const NodeHeap& heap, int slot) { return heap.keys[at(heap.slots[at(slot)])]; }

// Ties keep the parent, then prefer the left child.
void siftDown(NodeHeap& heap, int slot) {
    for (;;) {
        int chosen = slot;
        const int left = 2 * slot;
        if (left < heap.count && keyAt(heap, chosen) > keyAt(heap, left)) chosen = left;
        if (left + 1 < heap.count && keyAt(heap, chosen) > keyAt(heap, left + 1)) chosen = left + 1;
        if (chosen == slot) return;
        swapSlots(heap, slot, chosen);
        slot = chosen;
    }
}

}  // namespace

void heapPush(NodeHeap& heap, int node) {
    const std::size_t position = at(heap.count);
    if (position >= heap.slots.size()) heap.slots.resize(position * 2 + 10, 0);
    placeAt(heap, heap.count, node);
    ++heap.count;
}

void heapDecreaseKey(NodeHeap& heap, int node, float newKey) {
    if (newKey > heap.keys[at(node)]) fatalError("New key is larger than current key.\n");
    heap.keys[at(node)] = newKey;
    int slot = heap.slotOf[at(node)];
    while (slot > 0 && keyAt(heap, slot / 2) > newKey) {
        swapSlots(heap, slot, slot / 2);
        slot /= 2;
    }
}

int heapExtractMin(NodeHeap& heap) {
    if (heap.count == 0) fatalError("Heap underflow.\n");
    const int root = heap.slots[0];
    heap.slotOf[at(root)] = -1;
    --heap.count;
    if (heap.count > 0) {
        placeAt(heap, 0, heap.slots[at(heap.count)]);
        siftDown(heap, 0);
    }
    return root;
}

void heapFillEqualKeys(NodeHeap& heap, int nodeCount, float key) {
    // The slot array ends as large as pushing one by one would leave it.
    const std::size_t nodes = at(nodeCount);
    std::size_t size = heap.slots.size();
    while (size < nodes) size = size * 2 + 10;
    if (size != heap.slots.size()) heap.slots.resize(size, 0);
    heap.keys.assign(nodes, key);
    heap.slotOf.resize(nodes);
    for (int i = 0; i < nodeCount; ++i) {
        heap.slots[at(i)] = i;
        heap.slotOf[at(i)] = i;
    }
    heap.count = nodeCount;
}
