/*
 * Checks the path graph: one node for an open cell on a layer, with up to sixteen links to cells
 * one axis step, one diagonal or one long step of (1, 2) or (2, 1) away. Maps are drawn as rows of
 * text, with # for blocked, and buildGraphs turns them into nodes, which the tests find by cell
 * through nodeAt and follow by slot through linkedNode. Hand-drawn cases pin single rules; random
 * maps then compare links with a restatement of the rule and follow them back.
 */
#include "analysis/path_graph.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hand_built_map.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

PathNode* nodeOfCell(const MapAnalysis& map, int px, int py, int layer) {
    return nodeAt(map, fromPlayableCell(kHandBuiltFrame, px, py), layer);
}

TEST(PathGraph, StepCostsAreTheFloatRoots) {
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(stepCost[slot], 1.0f);
    // Compared as doubles to pin the exact float: the one nearest to the root of 2 lies a little
    // below the true 1.41421356.
    for (int slot = 4; slot < 8; ++slot)
        EXPECT_EQ(static_cast<double>(stepCost[slot]), 1.4142135381698608);
    for (int slot = 8; slot < 16; ++slot)
        EXPECT_EQ(static_cast<double>(stepCost[slot]), 2.2360680103302002);
}

TEST(PathGraph, ReverseSlotsPointBack) {
    for (int slot = 0; slot < kNeighbourSlots; ++slot) {
        // The back step must undo the step exactly, as (-1, -1) in slot 6 undoes (1, 1) in slot 4,
        // and reversing twice must return the first slot.
        const int back = reverseSlot(slot);
        EXPECT_EQ(slotDx[back], -slotDx[slot]) << slot;
        EXPECT_EQ(slotDy[back], -slotDy[slot]) << slot;
        EXPECT_EQ(reverseSlot(back), slot);
    }
}

TEST(PathGraph, NodesAreNumberedColumnByColumn) {
    auto map = makeOpenMap(3, 2);
    buildGraphs(*map);
    // With no cell blocked the index is px * height + py, so cell (1, 0) gets 2 on this map two
    // cells high. It is also the node's place in layerNodes.
    const int expected[3][2] = {{0, 1}, {2, 3}, {4, 5}};
    ASSERT_EQ(map->layerNodes[0].size(), 6u);
    for (int px = 0; px < 3; ++px) {
        for (int py = 0; py < 2; ++py) {
            PathNode* node = nodeOfCell(*map, px, py, 0);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->index, expected[px][py]);
            EXPECT_EQ(map->layerNodes[0][static_cast<std::size_t>(node->index)], node);
            EXPECT_EQ(node->location.playableCellX, px);
            EXPECT_EQ(node->location.playableCellY, py);
            EXPECT_EQ(node->location.cellX, px + kHandBuiltLeft);
            EXPECT_EQ(node->location.vertexX, kNoVertex);
        }
    }
}

TEST(PathGraph, BlockedCellsAreSkippedInTheNumbering) {
    auto map = makeOpenMap(2, 3);
    // The last string is the bottom row, so (0, 1) and (1, 0) are blocked. The open cells are
    // counted without gaps: (0, 0), (0, 2), (1, 1) and (1, 2) get 0 to 3.
    paintBlocked(*map, {"..", "#.", ".#"});
    buildGraphs(*map);
    EXPECT_EQ(nodeOfCell(*map, 0, 0, 0)->index, 0);
    EXPECT_EQ(nodeOfCell(*map, 0, 1, 0), nullptr);
    EXPECT_EQ(nodeOfCell(*map, 0, 2, 0)->index, 1);
    EXPECT_EQ(nodeOfCell(*map, 1, 1, 0)->index, 2);
    EXPECT_EQ(nodeOfCell(*map, 1, 2, 0)->index, 3);
    EXPECT_EQ(map->layerNodes[0].size(), static_cast<std::size_t>(map->passableCount[0]));
}

// One link question per case: does the slot of `from` lead to `to` (or nowhere)?
struct LinkCase {
    const char* what;
    std::vector<std::string> rowsNorthFirst;
    int fromX, fromY, slot;
    bool linked;
    // Read only when linked is true.
    int toX, toY;
};

TEST(PathGraph, LinksFollowTheStepRules) {
    // A long step needs its target and both cells it crosses open: from (0, 0), slot 8 leads to
    // (1, 2) and crosses (0, 1) and (1, 1), and blocking either one removes the link. Axis and
    // diagonal steps need just the target, even with both corner cells blocked.
    const std::vector<LinkCase> cases = {
        {"diagonal needs no corner cells", {"#.", ".#"}, 0, 0, 4, true, 1, 1},
        {"diagonal back link", {"#.", ".#"}, 1, 1, 6, true, 0, 0},
        {"long step with one crossed cell blocked", {"..", "#.", ".#"}, 0, 0, 8, false, 0, 0},
        {"long step with the other crossed cell blocked", {"..", ".#", ".."}, 0, 0, 8, false, 0, 0},
        {"long step with both crossed cells open", {"..", "..", ".."}, 0, 0, 8, true, 1, 2},
        {"long step back link", {"..", "..", ".."}, 1, 2, 12, true, 0, 0},
        {"long step (+2,-1) ignores cells it does not cross", {"...", "#.."}, 0, 1, 10, true, 2, 0},
        {"long step (+2,-1) blocked by (+1,-1)", {"...", ".#."}, 0, 1, 10, false, 0, 0},
        {"axis step into a blocked cell", {".#"}, 0, 0, 1, false, 0, 0},
        {"border: no step below row 0", {"..", ".."}, 0, 0, 2, false, 0, 0},
        {"border: no step left of column 0", {"..", ".."}, 0, 1, 3, false, 0, 0},
        {"border: no step above the top row", {"..", ".."}, 1, 1, 0, false, 0, 0},
        {"border: no long step right of the last column",
         {"...", "...", "..."},
         1,
         0,
         9,
         false,
         0,
         0},
    };
    for (const LinkCase& c : cases) {
        auto map = makeOpenMap(static_cast<int>(c.rowsNorthFirst[0].size()),
                               static_cast<int>(c.rowsNorthFirst.size()));
        paintBlocked(*map, c.rowsNorthFirst);
        buildGraphs(*map);
        PathNode* from = nodeOfCell(*map, c.fromX, c.fromY, 0);
        ASSERT_NE(from, nullptr) << c.what;
        PathNode* expected = c.linked ? nodeOfCell(*map, c.toX, c.toY, 0) : nullptr;
        if (c.linked) {
            ASSERT_NE(expected, nullptr) << c.what;
        }
        EXPECT_EQ(linkedNode(*map, *from, c.slot, 0), expected) << c.what;
    }
}

TEST(PathGraph, LoneCellHasNoLinks) {
    auto map = makeOpenMap(3, 3);
    paintBlocked(*map, {"###", "#.#", "###"});
    buildGraphs(*map);
    PathNode* node = nodeOfCell(*map, 1, 1, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->links, 0u);
    for (int slot = 0; slot < kNeighbourSlots; ++slot)
        EXPECT_EQ(linkedNode(*map, *node, slot, 0), nullptr);
}

TEST(PathGraph, LayersHaveSeparateNodes) {
    auto map = makeOpenMap(2, 1);
    // Blocked on layer 1 alone, so the same step to the right exists from the layer 0 node and not
    // from the layer 1 node.
    blockCellOn(*map, 1, 0, {1});
    buildGraphs(*map);
    PathNode* ground = nodeOfCell(*map, 0, 0, 0);
    PathNode* withRocks = nodeOfCell(*map, 0, 0, 1);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(withRocks, nullptr);
    EXPECT_NE(ground, withRocks);
    EXPECT_EQ(linkedNode(*map, *ground, 1, 0), nodeOfCell(*map, 1, 0, 0));
    EXPECT_EQ(linkedNode(*map, *withRocks, 1, 1), nullptr);
    EXPECT_EQ(nodeOfCell(*map, 1, 0, 1), nullptr);
    EXPECT_EQ(map->layerNodes[1].size(), 1u);
}

TEST(PathGraph, NodeAtIsNullOutsideBlockedOrWithoutGraphs) {
    auto map = makeOpenMap(2, 2);
    // Blocks (0, 1), the upper left cell. The other cells asked about below lie off the right,
    // lower and left edges.
    paintBlocked(*map, {"#.", ".."});
    EXPECT_EQ(nodeOfCell(*map, 0, 0, 0), nullptr) << "before the graphs exist";
    buildGraphs(*map);
    EXPECT_EQ(nodeOfCell(*map, 0, 1, 0), nullptr);
    EXPECT_EQ(nodeOfCell(*map, 2, 0, 0), nullptr);
    EXPECT_EQ(nodeOfCell(*map, 0, -1, 0), nullptr);
    EXPECT_EQ(nodeOfCell(*map, -1, 0, 0), nullptr);
    EXPECT_EQ(nodeAt(*map, fromVertex(kHandBuiltFrame, kHandBuiltLeft, kHandBuiltBottom), 0),
              nullptr)
        << "a vertex point has no playable cell";
    EXPECT_EQ(nodeAt(*map, cellCentre(1, 1), 0), nodeOfCell(*map, 1, 1, 0));
}

// The link rule restated cell by cell, checked on random maps of every density.
bool linkExpected(const MapAnalysis& map, int px, int py, int slot) {
    // The range test comes first, so isOpenCell is not asked about cells off the map.
    auto open = [&](int x, int y) { return map.insidePlayable(x, y) && map.isOpenCell(x, y, 0); };
    const int dx = slotDx[slot], dy = slotDy[slot];
    if (!open(px + dx, py + dy)) return false;
    if (slot < 8) return true;
    // The signs of the step give the two cells it crosses. For (1, 2) these are (1, 1) and (0, 1);
    // for (2, -1) they are (1, -1) and (1, 0). The step back crosses the same two cells, which is
    // why links are symmetric.
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    const bool tallStep = dy == 2 || dy == -2;
    return open(px + sx, py + sy) && (tallStep ? open(px, py + sy) : open(px + sx, py));
}

TEST(PathGraph, RandomMapsFollowTheRuleAndLinkSymmetrically) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 20; ++trial) {
        auto map = makeOpenMap(9 + trial % 4, 7 + trial % 3);
        // Density goes from 0.1 to 0.86, from mostly open maps to a few scattered cells.
        std::bernoulli_distribution blocked(0.1 + 0.04 * trial);
        for (int py = 0; py < map->playableHeight; ++py)
            for (int px = 0; px < map->playableWidth; ++px)
                if (blocked(random)) map->setLayerCell(px, py, 0, 0);
        buildGraphs(*map);
        for (PathNode* node : map->layerNodes[0]) {
            const int px = node->location.playableCellX, py = node->location.playableCellY;
            for (int slot = 0; slot < kNeighbourSlots; ++slot) {
                PathNode* link = linkedNode(*map, *node, slot, 0);
                ASSERT_EQ(link != nullptr, linkExpected(*map, px, py, slot))
                    << px << "," << py << " slot " << slot;
                if (link == nullptr) continue;
                EXPECT_EQ(link, nodeOfCell(*map, px + slotDx[slot], py + slotDy[slot], 0));
                EXPECT_EQ(linkedNode(*map, *link, reverseSlot(slot), 0), node);
            }
        }
    }
}

}  // namespace
