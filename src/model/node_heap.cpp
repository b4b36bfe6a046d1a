#include "model/node_heap.h"

#include <cstddef>

#include "model/log.h"

namespace {

std::size_t at(int position) { return static_cast<std::size_t>(position); }

// The heap's arrays, read once per operation: the stores into them cannot move them,
// and the compiler need not reload them after every store.
struct HeapArrays {
    int* slots;
    const float* keys;
    int* slotOf;

    explicit HeapArrays(NodeHeap& heap)
        : slots(heap.slots.data()), keys(heap.keys.data()), slotOf(heap.slotOf.data()) {}
    float keyAt(int slot) const { return keys[slots[slot]]; }
    void placeAt(int slot, int node) {
        slots[slot] = node;
        slotOf[node] = slot;
    }
    void swapSlots(int a, int b) {
        const int first = slots[a];
        const int second = slots[b];
        placeAt(a, second);
        placeAt(b, first);
    }
};

// Ties keep the parent, then prefer the left child. The sinking node's key stays the
// same, so it is read once.
void siftDown(HeapArrays heap, int count, int slot) {
    const float sinking = heap.keyAt(slot);
    for (;;) {
        int chosen = slot;
        float chosenKey = sinking;
        const int left = 2 * slot;
        if (left < count && chosenKey > heap.keyAt(left)) {
            chosen = left;
            chosenKey = heap.keyAt(left);
        }
        if (left + 1 < count && chosenKey > heap.keyAt(left + 1)) chosen = left + 1;
        if (chosen == slot) return;
        heap.swapSlots(slot, chosen);
        slot = chosen;
    }
}

}  // namespace

void heapPush(NodeHeap& heap, int node) {
    const std::size_t position = at(heap.count);
    if (position >= heap.slots.size()) heap.slots.resize(position * 2 + 10, 0);
    HeapArrays(heap).placeAt(heap.count, node);
    ++heap.count;
}

void heapDecreaseKey(NodeHeap& heap, int node, float newKey) {
    if (newKey > heap.keys[at(node)]) analysisFault("New key is larger than current key.\n");
    heap.keys[at(node)] = newKey;
    HeapArrays arrays(heap);
    int slot = arrays.slotOf[node];
    while (slot > 0 && arrays.keyAt(slot / 2) > newKey) {
        arrays.swapSlots(slot, slot / 2);
        slot /= 2;
    }
}

int heapExtractMin(NodeHeap& heap) {
    if (heap.count == 0) analysisFault("Heap underflow.\n");
    HeapArrays arrays(heap);
    const int root = arrays.slots[0];
    arrays.slotOf[root] = -1;
    --heap.count;
    if (heap.count > 0) {
        arrays.placeAt(0, arrays.slots[heap.count]);
        siftDown(arrays, heap.count, 0);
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
