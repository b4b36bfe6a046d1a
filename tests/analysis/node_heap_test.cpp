/*
 * Checks the order in which a binary heap of graph nodes gives them back, above all among equal
 * keys, and that its side arrays stay in step with it. Nodes mostly enter through a fixture that
 * pushes them and lowers their keys; the tests then drain the heap into a string of letters or
 * look at slots, keys and array sizes directly. The expected strings fix how ties are broken, not
 * just that keys ascend.
 */
#include "model/node_heap.h"
#include "support/analysis_fault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Key of a node that has not been lowered yet, and the highest key the fixture can enter, since
// raising a key is a fault. As a whole number below 2^24 it is exact in a float and can be
// compared with ==.
constexpr float kUnreached = 9000000.0f;

// Nodes named 'A', 'B', ... by their index; the heap's key and slot arrays grow to
// cover every node named.
struct HeapFixture {
    NodeHeap heap;

    int node(char name) { return nodeNumber(name - 'A'); }
    int nodeNumber(int number) {
        const std::size_t at = static_cast<std::size_t>(number);
        if (heap.keys.size() <= at) {
            heap.keys.resize(at + 1, kUnreached);
            heap.slotOf.resize(at + 1, -1);
        }
        return number;
    }
    float& key(int number) { return heap.keys[static_cast<std::size_t>(number)]; }
    int slotOf(int number) const { return heap.slotOf[static_cast<std::size_t>(number)]; }
    // How a search enters a node: pushed at the unreached key, then lowered.
    void enter(char name, float key) { enterNumber(name - 'A', key); }
    // The arrays are grown first, because key() indexes them unchecked. The key is then set by
    // hand and lowered to that same value, which the heap accepts, before it gets the real one.
    void enterNumber(int number, float newKey) {
        const int n = nodeNumber(number);
        heapPush(heap, n);
        key(n) = kUnreached;
        heapDecreaseKey(heap, n, kUnreached);
        heapDecreaseKey(heap, n, newKey);
    }
    std::string drain() {
        std::string order;
        while (heap.count > 0) order += static_cast<char>('A' + heapExtractMin(heap));
        return order;
    }
};

struct TieCase {
    const char* what;
    std::vector<float> keys;  // entered in order A, B, C, ...
    const char* extracted;
};

TEST(NodeHeap, EqualKeysComeOutInTheOrderTheIndexRulesGive) {
    // The orders agree with a layout where slot s has its parent at s / 2. For {3, 3, 1, 2}, C
    // climbs over B and A, then D over A, leaving C D B A. Taking C puts A at the root and D rises
    // past it: D A B. Taking D puts B at the root, level with A, so B leaves before A.
    const std::vector<TieCase> cases = {
        {"all equal: the last slot rises to the root each time", {5, 5, 5, 5}, "ADCB"},
        {"all equal, six entries", {5, 5, 5, 5, 5, 5}, "AFEDCB"},
        {"children of slot 1 are slots 2 and 3", {3, 3, 1, 2}, "CDBA"},
        {"a tie at the root's child keeps the parent", {1, 3, 1, 3}, "ACBD"},
        {"three-way tie after sifting", {3, 3, 2, 2, 3}, "CDABE"},
        {"ties among the smallest", {3, 1, 3, 1, 1}, "BDECA"},
    };
    for (const TieCase& c : cases) {
        HeapFixture f;
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            f.enter(static_cast<char>('A' + i), c.keys[i]);
        EXPECT_EQ(f.drain(), c.extracted) << c.what;
    }
}

TEST(NodeHeap, LoweredEqualKeysLeaveInLoweringOrder) {
    HeapFixture f;
    for (char name : {'A', 'B', 'C'}) f.enter(name, kUnreached);
    // B swaps with A at the root. C then passes A too but stops below B, as an equal key does not
    // climb.
    heapDecreaseKey(f.heap, f.node('B'), 3.0f);
    heapDecreaseKey(f.heap, f.node('C'), 3.0f);
    EXPECT_EQ(f.drain(), "BCA");
}

TEST(NodeHeap, SlotsTrackEveryMove) {
    HeapFixture f;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> key(0, 6);
    for (int i = 0; i < 40; ++i) f.enterNumber(i, static_cast<float>(key(random)));
    // Half steps put the lowered keys between the whole ones, down to -0.5, which is why last
    // starts at -1.
    for (int i = 0; i < 40; i += 3) heapDecreaseKey(f.heap, i, f.key(i) - 0.5f);
    float last = -1.0f;
    while (f.heap.count > 0) {
        for (int slot = 0; slot < f.heap.count; ++slot) {
            const HeapSlot& entry = f.heap.slots[static_cast<std::size_t>(slot)];
            ASSERT_EQ(f.slotOf(entry.node), slot);
            ASSERT_EQ(entry.key, f.key(entry.node)) << "a slot keeps its node's key";
        }
        const int n = heapExtractMin(f.heap);
        EXPECT_EQ(f.slotOf(n), -1);
        EXPECT_GE(f.key(n), last);
        last = f.key(n);
    }
}

TEST(NodeHeap, SlotArrayGrowsToTwicePositionPlusTen) {
    HeapFixture f;
    // Position p outside the array resizes it to 2p + 10: position 0 gives 10, position 10 gives
    // 30 and position 30 gives 70.
    const std::vector<std::pair<int, std::size_t>> sizeAfterPushes = {
        {1, 10}, {10, 10}, {11, 30}, {30, 30}, {31, 70}};
    int pushed = 0;
    for (const auto& [pushes, size] : sizeAfterPushes) {
        for (; pushed < pushes; ++pushed) heapPush(f.heap, f.nodeNumber(pushed));
        EXPECT_EQ(f.heap.slots.size(), size) << pushes << " pushes";
        EXPECT_EQ(f.heap.count, pushes);
    }
}

TEST(NodeHeap, FillMatchesPushingEachNode) {
    // The counts sit around the growth limits: none, one, exactly full at 10, one past it, and 75,
    // which passes the size of 70 as well.
    for (int nodeCount : {0, 1, 10, 11, 75}) {
        HeapFixture pushedOne, filled;
        for (int i = 0; i < nodeCount; ++i) pushedOne.enterNumber(i, kUnreached);
        heapFillEqualKeys(filled.heap, nodeCount, kUnreached);
        ASSERT_EQ(filled.heap.count, pushedOne.heap.count);
        EXPECT_EQ(filled.heap.slots.size(), pushedOne.heap.slots.size()) << nodeCount;
        ASSERT_EQ(filled.heap.keys.size(), static_cast<std::size_t>(nodeCount));
        ASSERT_EQ(filled.heap.slotOf.size(), static_cast<std::size_t>(nodeCount));
        for (int i = 0; i < nodeCount; ++i) {
            EXPECT_EQ(filled.heap.slots[static_cast<std::size_t>(i)].node, i);
            EXPECT_EQ(filled.slotOf(i), i);
            EXPECT_EQ(filled.key(i), kUnreached);
        }
    }
}

TEST(NodeHeapFault, BrokenUseIsAnAnalysisFault) {
    NodeHeap empty;
    EXPECT_EQ(faultOf([&] { heapExtractMin(empty); }).reason, "Heap underflow.");
    HeapFixture f;
    f.enter('A', 2.0f);
    EXPECT_EQ(faultOf([&] { heapDecreaseKey(f.heap, f.node('A'), 2.5f); }).reason,
              "New key is larger than current key.");
}

TEST(NodeHeap, EqualKeyIsAcceptedAndMovesNothing) {
    HeapFixture f;
    f.enter('A', 1.0f);
    f.enter('B', 1.0f);
    heapDecreaseKey(f.heap, f.node('B'), 1.0f);
    EXPECT_EQ(f.slotOf(f.node('B')), 1);
    EXPECT_EQ(f.drain(), "AB");
}

}  // namespace
