#include "model/node_heap.h"

#include <cstddef>

#include "model/log.h"

namespace mapvane_internal {

namespace {

std::size_t at(int position) { return static_cast<std::size_t>(position); }

// The heap's arrays, read once per operation: the stores into them cannot move them,
// and the compiler need not reload them after every store.
struct HeapArrays {
    HeapSlot* slots;
    int* slotOf;

    explicit HeapArrays(NodeHeap& heap) : slots(heap.slots.data()), slotOf(heap.slotOf.data()) {}
    float keyAt(int slot) const { return slots[slot].key; }
    void placeAt(int slot, HeapSlot entry) {
        slots[slot] = entry;
        slotOf[entry.node] = slot;
    }
    // Moves the entry at slot `from` to slot `to`, leaving `from` to be overwritten.
    void moveEntry(int from, int to) { placeAt(to, slots[from]); }
};

// Ties keep the parent, then prefer the left child. The sinking entry is held aside
// and its path's entries move up one slot each, as swapping it down would leave them.
void siftDown(HeapArrays heap, int count, int slot) {
    const HeapSlot sinking = heap.slots[slot];
    for (;;) {
        int chosen = slot;
        float chosenKey = sinking.key;
        const int left = 2 * slot;
        if (left < count && chosenKey > heap.keyAt(left)) {
            chosen = left;
            chosenKey = heap.keyAt(left);
        }
        if (left + 1 < count && chosenKey > heap.keyAt(left + 1)) chosen = left + 1;
        if (chosen == slot) break;
        heap.moveEntry(chosen, slot);
        slot = chosen;
    }
    heap.placeAt(slot, sinking);
}

}  // namespace

void heapPush(NodeHeap& heap, int node) {
    const std::size_t position = at(heap.count);
    if (position >= heap.slots.size()) heap.slots.resize(position * 2 + 10);
    HeapArrays(heap).placeAt(heap.count, HeapSlot{heap.keys[at(node)], node});
    ++heap.count;
}

void heapDecreaseKey(NodeHeap& heap, int node, float newKey) {
    if (newKey > heap.keys[at(node)]) analysisFault("New key is larger than current key.\n");
    heap.keys[at(node)] = newKey;
    HeapArrays arrays(heap);
    int slot = arrays.slotOf[node];
    while (slot > 0 && arrays.keyAt(slot / 2) > newKey) {
        arrays.moveEntry(slot / 2, slot);
        slot /= 2;
    }
    arrays.placeAt(slot, HeapSlot{newKey, node});
}

int heapExtractMin(NodeHeap& heap) {
    if (heap.count == 0) analysisFault("Heap underflow.\n");
    HeapArrays arrays(heap);
    const int root = arrays.slots[0].node;
    arrays.slotOf[root] = -1;
    --heap.count;
    if (heap.count > 0) {
        arrays.moveEntry(heap.count, 0);
        siftDown(arrays, heap.count, 0);
    }
    return root;
}

void heapFillEqualKeys(NodeHeap& heap, int nodeCount, float key) {
    // The slot array ends as large as pushing one by one would leave it.
    const std::size_t nodes = at(nodeCount);
    std::size_t size = heap.slots.size();
    while (size < nodes) size = size * 2 + 10;
    if (size != heap.slots.size()) heap.slots.resize(size);
    heap.keys.assign(nodes, key);
    heap.slotOf.resize(nodes);
    for (int i = 0; i < nodeCount; ++i) {
        heap.slots[at(i)] = HeapSlot{key, i};
        heap.slotOf[at(i)] = i;
    }
    heap.count = nodeCount;
}

}  // namespace mapvane_internal
