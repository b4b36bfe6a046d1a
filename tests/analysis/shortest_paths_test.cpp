/*
 * Runs the path searches on hand-built, random and real maps and holds their answers against a
 * plain Dijkstra run written here. Cells are blocked before the graph is built, because the nodes
 * the searches walk come from buildGraphs or buildPathGraphs; a PathSearch made on the map then
 * keeps its runs from one question to the next. So the order of calls matters: an earlier full or
 * part-way run decides what a later call may reuse. Where distances and predecessors are compared
 * exactly, the searches must add steps and break ties as the reference does.
 */
#include "analysis/path_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "analysis/path_graph.h"
#include "hand_built_map.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"
#include "model/node_heap.h"
#include "support/analysis_fault.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Turns a playable cell into a map point through the hand-built frame and looks up its node. Ask
// only for cells that are open on the layer: the result is a reference, so a cell without a node
// has nothing to refer to.
PathNode& nodeOfCell(const MapAnalysis& map, int px, int py, int layer = 0) {
    PathNode* node = nodeAt(map, fromPlayableCell(kHandBuiltFrame, px, py), layer);
    EXPECT_NE(node, nullptr) << px << "," << py;
    return *node;
}

// The straightforward method, kept apart from the code under test: its own heap
// (slot 0 the root, children 2i and 2i + 1), every node pushed and lowered one by
// one, keys in its own arrays.
struct ReferenceRun {
    // Indexed by node; a node the source cannot reach ends with unreachedDistance here and -1 as
    // its predecessor.
    std::vector<float> distance;
    std::vector<int> predecessor;  // node index, -1 for none
};

// A binary min-heap of node indices. `slots` says which node sits in a slot and `slotOf` the
// reverse, and the two must change together, because lower() finds its starting slot through
// `slotOf`.
struct ReferenceHeap {
    std::vector<int> slots;
    std::vector<int> slotOf;
    // Refers to the caller's array, so the key of a node can still be read after the node has been
    // extracted. The array has to outlive the heap.
    std::vector<float>& key;
    int count = 0;

    void swapAt(int a, int b) {
        std::swap(slots[static_cast<std::size_t>(a)], slots[static_cast<std::size_t>(b)]);
        slotOf[static_cast<std::size_t>(slots[static_cast<std::size_t>(a)])] = a;
        slotOf[static_cast<std::size_t>(slots[static_cast<std::size_t>(b)])] = b;
    }
    float keyAt(int slot) const {
        return key[static_cast<std::size_t>(slots[static_cast<std::size_t>(slot)])];
    }
    // Appends without looking at the key or moving the node up; the caller sets the key and calls
    // lower() right after.
    void push(int node) {
        slots.push_back(node);
        slotOf[static_cast<std::size_t>(node)] = count++;
    }
    void lower(int node, float value) {
        key[static_cast<std::size_t>(node)] = value;
        // The parent of slot i is i / 2, so a node in slot 5 climbs by way of 2 and 1 to 0. The
        // comparison is strict: a node never passes a parent with an equal key, which fixes the
        // order in which ties come out.
        for (int i = slotOf[static_cast<std::size_t>(node)]; i > 0 && keyAt(i / 2) > value; i /= 2)
            swapAt(i, i / 2);
    }
    int extract() {
        const int root = slots[0];
        // The last node takes the root's place and is then sifted down. With one entry left, that
        // node is the root itself, which is why its slot is set to -1 only at the end.
        slots[0] = slots[static_cast<std::size_t>(count - 1)];
        slotOf[static_cast<std::size_t>(slots[0])] = 0;
        slots.pop_back();
        --count;
        for (int i = 0;;) {
            int c = i;
            // At slot 0 the first child index is 0 again, and a key is never greater than itself,
            // so only slot 1 can be chosen there; from slot 3 the children are 6 and 7. The second
            // child wins only if it is strictly smaller than the first, so equal children send the
            // node to the lower slot.
            if (2 * i < count && keyAt(c) > keyAt(2 * i)) c = 2 * i;
            if (2 * i + 1 < count && keyAt(c) > keyAt(2 * i + 1)) c = 2 * i + 1;
            if (c == i) break;
            swapAt(i, c);
            i = c;
        }
        slotOf[static_cast<std::size_t>(root)] = -1;
        return root;
    }
};

// Dijkstra with every node in the heap from the start. Nodes are pushed in index order with equal
// keys, so none of them moves until the source is lowered to 0 and rises to the root. That
// starting layout, with the strict comparisons, settles which of several equal paths is kept.
ReferenceRun referenceShortestPaths(const MapAnalysis& map, int layer, int source) {
    const std::vector<PathNode*>& nodes = map.layerNodes[static_cast<std::size_t>(layer)];
    ReferenceRun run{std::vector<float>(nodes.size(), 0.0f), std::vector<int>(nodes.size(), -1)};
    std::vector<float> key(nodes.size());
    ReferenceHeap heap{{}, std::vector<int>(nodes.size()), key};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        heap.push(static_cast<int>(i));
        key[i] = unreachedDistance;
        heap.lower(static_cast<int>(i), unreachedDistance);
    }
    heap.lower(source, 0.0f);
    while (heap.count > 0) {
        const int v = heap.extract();
        // A key is final once its node is extracted, since steps only add to the distance; this
        // holds for unreached nodes too, which come out last.
        run.distance[static_cast<std::size_t>(v)] = key[static_cast<std::size_t>(v)];
        for (int slot = 0; slot < kNeighbourSlots; ++slot) {
            const PathNode* n = linkedNode(map, *nodes[static_cast<std::size_t>(v)], slot, layer);
            if (n == nullptr) continue;
            const float candidate = stepCost[slot] + key[static_cast<std::size_t>(v)];
            // Strictly greater, so a second path of equal length leaves the first predecessor in
            // place. An unreached node lowers nothing either: its key plus a step is not below the
            // unreachedDistance its unreached neighbours hold.
            if (key[static_cast<std::size_t>(n->index)] > candidate) {
                heap.lower(n->index, candidate);
                run.predecessor[static_cast<std::size_t>(n->index)] = v;
            }
        }
    }
    return run;
}

// Draws once for each cell, row by row, so the blocked cells follow from the generator's state and
// the share; a share of 0 blocks nothing. Call it before buildGraphs, or the graph will not know
// of the blocked cells.
void blockRandomly(MapAnalysis& map, std::mt19937& random, double share) {
    std::bernoulli_distribution blocked(share);
    for (int py = 0; py < map.playableHeight; ++py)
        for (int px = 0; px < map.playableWidth; ++px)
            if (blocked(random)) map.setAllLayersCell(px, py, 0);
}

// Asks for the distance and predecessor of every node on the layer, one at a time, so the answers
// after the first can come from the run the search has kept. A missing predecessor counts as -1,
// and floats must match to the last bit.
void expectSameAsReference(PathSearch& search, int layer, PathNode& source) {
    const ReferenceRun expected = referenceShortestPaths(search.map, layer, source.index);
    for (PathNode* node : search.map.layerNodes[static_cast<std::size_t>(layer)]) {
        const std::size_t i = static_cast<std::size_t>(node->index);
        ASSERT_EQ(pathDistance(search, source, *node, layer), expected.distance[i])
            << source.index << "->" << i;
        PathNode* predecessor = pathPredecessor(search, source, *node, layer);
        ASSERT_EQ(predecessor == nullptr ? -1 : predecessor->index, expected.predecessor[i])
            << source.index << "->" << i;
    }
}

struct DistanceCase {
    int toX, toY;
    float distance;
};

TEST(ShortestPaths, DistancesOnAnOpenSquare) {
    auto map = makeOpenMap(3, 3);
    buildGraphs(*map);
    const float rootTwo = stepCost[4];
    // Cell (2, 1) is 2.236068 away, less than the 2.414 of a straight and a diagonal step, so the
    // graph must also link cells two across and one up. Cell (2, 2) is two diagonals.
    const std::vector<DistanceCase> cases = {
        {0, 0, 0.0f},
        {1, 0, 1.0f},
        {2, 0, 2.0f},
        {1, 1, rootTwo},
        {2, 1, 2.236068f},
        {1, 2, 2.236068f},
        {2, 2, rootTwo + rootTwo},
    };
    PathNode& source = nodeOfCell(*map, 0, 0);
    PathSearch search(*map);
    for (const DistanceCase& c : cases) {
        EXPECT_FLOAT_EQ(pathDistance(search, source, nodeOfCell(*map, c.toX, c.toY), 0), c.distance)
            << c.toX << "," << c.toY;
    }
    // The loop allows a few units of rounding; this asks for the exact float.
    EXPECT_EQ(pathDistance(search, source, nodeOfCell(*map, 2, 2), 0), 2.828427f);
}

TEST(ShortestPaths, IsolatedSourceReachesNothing) {
    auto map = makeOpenMap(4, 3);
    // Rows are given from the highest y down, so the last string is row 0. Cells (1, 0), (0, 1)
    // and (1, 1) are blocked around the source, which must also cut off the longer steps to (2, 1)
    // and (1, 2).
    paintBlocked(*map, {"....", "##..", ".#.."});
    buildGraphs(*map);
    PathNode& source = nodeOfCell(*map, 0, 0);
    PathSearch search(*map);
    for (PathNode* node : map->layerNodes[0]) {
        const float expected = node == &source ? 0.0f : unreachedDistance;
        EXPECT_EQ(pathDistance(search, source, *node, 0), expected);
        EXPECT_EQ(pathPredecessor(search, source, *node, 0), nullptr);
    }
}

TEST(ShortestPaths, EqualPathsKeepTheFirstPredecessorFound) {
    // Around a blocked centre both ways to the east cell are two diagonals long;
    // the heap hands out the northern diagonal cell first.
    auto map = makeOpenMap(3, 3);
    paintBlocked(*map, {"...", ".#.", "..."});
    buildGraphs(*map);
    PathNode& west = nodeOfCell(*map, 0, 1);
    PathNode& east = nodeOfCell(*map, 2, 1);
    PathSearch search(*map);
    // Both ways add up to the same float, so the second offer is not shorter and must not replace
    // the predecessor.
    EXPECT_EQ(pathDistance(search, west, east, 0), stepCost[4] + stepCost[4]);
    EXPECT_EQ(pathPredecessor(search, west, east, 0), &nodeOfCell(*map, 1, 2));
}

TEST(ShortestPaths, ARunHappensOncePerSource) {
    auto map = makeOpenMap(4, 4);
    buildGraphs(*map);
    PathNode& source = nodeOfCell(*map, 1, 1);
    PathSearch search(*map);
    EXPECT_FALSE(hasShortestPaths(search, source, 0));
    pathDistance(search, source, nodeOfCell(*map, 3, 3), 0);
    EXPECT_TRUE(hasShortestPaths(search, source, 0));
    EXPECT_FALSE(hasShortestPaths(search, source, 1)) << "runs are kept per layer";
    // The address is remembered to show that a later question about another target neither
    // replaces nor moves the kept run.
    const SourcePaths* run = &ensureShortestPaths(search, source, 0);
    pathDistance(search, source, nodeOfCell(*map, 0, 3), 0);
    EXPECT_EQ(&ensureShortestPaths(search, source, 0), run);
    // The layer's heap is shared by later runs, so a full run has to leave it empty with every
    // node marked as absent.
    EXPECT_EQ(search.heaps[0].count, 0);
    for (int slot : search.heaps[0].slotOf) EXPECT_EQ(slot, -1);
}

TEST(ShortestPaths, SameAsTheStraightforwardMethodOnRandomMaps) {
    std::mt19937 random(5);
    for (int trial = 0; trial < 12; ++trial) {
        // Sizes go from 14 by 11 up to 25 wide, and the blocked share cycles through 0 to 0.25.
        // About every seventh node is a source, with a different remainder per trial: trial 5
        // starts from nodes 5, 12, 19 and so on.
        auto map = makeOpenMap(14 + trial, 11 + trial % 5);
        blockRandomly(*map, random, 0.05 * (trial % 6));
        buildGraphs(*map);
        PathSearch search(*map);
        for (PathNode* source : map->layerNodes[0]) {
            if (source->index % 7 == trial % 7) expectSameAsReference(search, 0, *source);
        }
    }
}

TEST(ShortestPaths, BoundedDistancesAgreeBelowTheRadius) {
    std::mt19937 random(9);
    for (int trial = 0; trial < 8; ++trial) {
        auto map = makeOpenMap(30, 24);
        blockRandomly(*map, random, 0.08 * trial);
        buildGraphs(*map);
        PathSearch search(*map);
        for (PathNode* source : map->layerNodes[0]) {
            if (source->index % 37 != 0) continue;
            const ReferenceRun full = referenceShortestPaths(*map, 0, source->index);
            // The smallest radius is the length of a two-across, one-up step, which puts nodes
            // right at the border. Below the radius the answer must be exact; at or beyond it, any
            // value not below the radius will do.
            for (float radius : {2.236068f, 7.0f, 25.0f}) {
                for (PathNode* node : map->layerNodes[0]) {
                    const float within = pathDistanceWithin(search, *source, *node, 0, radius);
                    const float exact = full.distance[static_cast<std::size_t>(node->index)];
                    if (exact < radius) {
                        ASSERT_EQ(within, exact);
                    } else {
                        ASSERT_GE(within, radius);
                    }
                }
            }
            EXPECT_FALSE(hasShortestPaths(search, *source, 0))
                << "a bounded search is not a full run";
            // A bounded search stops early, yet it must clear what it left in the heap before the
            // next search on the layer.
            EXPECT_EQ(search.heaps[0].count, 0);
        }
    }
}

TEST(ShortestPaths, FullRunAfterABoundedOneIsComplete) {
    auto map = makeOpenMap(20, 3);
    buildGraphs(*map);
    PathNode& source = nodeOfCell(*map, 0, 1);
    PathNode& far = nodeOfCell(*map, 19, 1);
    PathSearch search(*map);
    // The target is 19 steps away, so the bounded search may only report that it is not within 5.
    // Once the full run exists, the same call gives 19 exactly, so callers must not expect the
    // answer to be capped at the radius.
    EXPECT_GE(pathDistanceWithin(search, source, far, 0, 5.0f), 5.0f);
    EXPECT_EQ(pathDistance(search, source, far, 0), 19.0f);
    EXPECT_EQ(pathDistanceWithin(search, source, far, 0, 5.0f), 19.0f)
        << "the full run answers now";
    EXPECT_EQ(pathDistanceWithin(search, source, source, 0, 5.0f), 0.0f);
}

// The expected cells leave out the target and end with the source: from (0, 0) to (4, 0) they are
// x = 3, 2, 1, 0. A missing, unreached or identical node adds nothing.
struct ExtractCase {
    const char* what;
    PathNode* from;
    PathNode* to;
    float distance;
    std::vector<std::pair<int, int>> cells;  // playable cells appended, in order
};

TEST(ShortestPaths, ExtractPathListsCellsFromTheTargetBackToTheSource) {
    auto map = makeOpenMap(5, 3);
    paintBlocked(*map, {".#...", "##...", "....."});
    buildGraphs(*map);
    PathNode* origin = &nodeOfCell(*map, 0, 0);
    const std::vector<ExtractCase> cases = {
        {"same node", &nodeOfCell(*map, 2, 0), &nodeOfCell(*map, 2, 0), 0.0f, {}},
        {"linked cells", origin, &nodeOfCell(*map, 1, 0), 1.0f, {{0, 0}}},
        {"a straight run", origin, &nodeOfCell(*map, 4, 0), 4.0f, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {"unreached target", origin, &nodeOfCell(*map, 0, 2), unreachedDistance, {}},
        {"no source node", nullptr, &nodeOfCell(*map, 4, 0), unreachedDistance, {}},
        {"no target node", origin, nullptr, unreachedDistance, {}},
    };
    // Lies outside the 5 by 3 map, so it cannot be mistaken for a cell of a route; the size check
    // below counts it as one extra entry.
    const MapPoint marker = fromPlayableCell(kHandBuiltFrame, 9, 9);
    PathSearch search(*map);
    for (const ExtractCase& c : cases) {
        std::vector<MapPoint> points = {marker};
        EXPECT_EQ(extractPath(search, c.from, c.to, 0, points), c.distance) << c.what;
        ASSERT_EQ(points.size(), c.cells.size() + 1) << c.what;
        EXPECT_EQ(points[0].playableCellX, 9) << "earlier entries stay: " << c.what;
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(points[i + 1].playableCellX, c.cells[i].first) << c.what;
            EXPECT_EQ(points[i + 1].playableCellY, c.cells[i].second) << c.what;
        }
    }
}

// A distances-only run against the full run from the same source: every node's
// float distance the same, whether the run goes to its end or stops at targets
// asked for in any order.
void expectDistanceRunAgrees(const MapAnalysis& map, int layer, const PathNode& source,
                             const std::vector<float>& expected, std::mt19937& random) {
    DistanceRun whole;
    startDistanceRun(map, source, layer, whole);
    settleAll(map, layer, whole);
    ASSERT_EQ(whole.distances, expected) << "source " << source.index;
    EXPECT_EQ(whole.queued, 0u);
    std::vector<int> targets(expected.size());
    // Shuffles all node indices and keeps at most 25, giving distinct targets in no order of
    // distance. A target may thus already have been settled on the way to an earlier one, and the
    // stopped run must still answer for it.
    for (std::size_t i = 0; i < targets.size(); ++i) targets[i] = static_cast<int>(i);
    std::shuffle(targets.begin(), targets.end(), random);
    targets.resize(std::min<std::size_t>(targets.size(), 25));
    DistanceRun stopping;
    startDistanceRun(map, source, layer, stopping);
    for (int target : targets) {
        ASSERT_EQ(settleUntil(map, layer, target, stopping),
                  expected[static_cast<std::size_t>(target)])
            << source.index << "->" << target;
    }
}

// A bounded run against the full run: exactly the nodes nearer than the radius, in
// index order, with the full run's distances.
void expectBoundedRunAgrees(const MapAnalysis& map, int layer, const PathNode& source,
                            const std::vector<float>& expected) {
    // The comparison with the radius is strict: at radius 1.0 a straight neighbour, exactly 1
    // away, is left out. Each radius gets a fresh result, so nothing carries over from the one
    // before.
    for (float radius : {1.0f, 6.5f, 30.0f}) {
        BoundedPaths run;
        computeBoundedPaths(map, source, layer, radius, run);
        std::vector<int> nearer;
        std::vector<float> distances;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!(expected[i] < radius)) continue;
            nearer.push_back(static_cast<int>(i));
            distances.push_back(expected[i]);
        }
        ASSERT_EQ(run.nodeIndices, nearer) << "source " << source.index << " radius " << radius;
        ASSERT_EQ(run.distances, distances) << "source " << source.index << " radius " << radius;
    }
}

TEST(ShortestPaths, DistanceRunsGiveTheFullRunsDistancesOnRandomMaps) {
    std::mt19937 random(17);
    for (int trial = 0; trial < 10; ++trial) {
        auto map = makeOpenMap(16 + 3 * trial, 13 + trial % 4);
        blockRandomly(*map, random, 0.06 * (trial % 7));
        buildGraphs(*map);
        for (PathNode* source : map->layerNodes[0]) {
            if (source->index % 11 != trial % 11) continue;
            const ReferenceRun expected = referenceShortestPaths(*map, 0, source->index);
            expectDistanceRunAgrees(*map, 0, *source, expected.distance, random);
        }
    }
}

TEST(ShortestPaths, DistanceRunStopsOnceItsTargetIsFinal) {
    // A corridor one cell high: the run to cell 3 settles no node beyond cell 4
    // (cell 4 shares no bucket with cell 3 but may be settled while emptying it).
    auto map = makeOpenMap(30, 1);
    buildGraphs(*map);
    DistanceRun run;
    startDistanceRun(*map, nodeOfCell(*map, 0, 0), 0, run);
    EXPECT_EQ(settleUntil(*map, 0, nodeOfCell(*map, 3, 0).index, run), 3.0f);
    // Cells 0 to 4 at most, as the comment above allows.
    EXPECT_LE(run.settledCount, 5u);
    EXPECT_EQ(settleUntil(*map, 0, nodeOfCell(*map, 29, 0).index, run), 29.0f)
        << "the run goes on from where it stopped";
    // Cell 1 lies behind the point the run has reached, so its answer comes from what is already
    // settled.
    EXPECT_EQ(settleUntil(*map, 0, nodeOfCell(*map, 1, 0).index, run), 1.0f);
}

TEST(ShortestPaths, WalkDistanceMakesNoFullRun) {
    auto map = makeOpenMap(6, 4);
    paintBlocked(*map, {"......", ".####.", "......", "......"});
    buildGraphs(*map);
    PathNode& from = nodeOfCell(*map, 0, 0);
    PathNode& to = nodeOfCell(*map, 5, 3);
    PathNode& next = nodeOfCell(*map, 1, 0);
    PathSearch search(*map);
    const ReferenceRun expected = referenceShortestPaths(*map, 0, from.index);
    struct WalkCase {
        const char* what;
        const PathNode* a;
        const PathNode* b;
        float distance;
    };
    const std::vector<WalkCase> cases = {
        {"across the map", &from, &to, expected.distance[static_cast<std::size_t>(to.index)]},
        {"the same node", &to, &to, 0.0f},
        {"no first node", nullptr, &to, unreachedDistance},
        {"no second node", &from, nullptr, unreachedDistance},
        {"a neighbour", &from, &next, expected.distance[static_cast<std::size_t>(next.index)]},
    };
    for (const WalkCase& c : cases)
        EXPECT_EQ(walkDistance(search, c.a, c.b, 0), c.distance) << c.what;
    EXPECT_FALSE(hasShortestPaths(search, from, 0));
    EXPECT_EQ(distancesFrom(search, from, 0), expected.distance);
    EXPECT_FALSE(hasShortestPaths(search, from, 0)) << "all distances, still no full run";
    ensureShortestPaths(search, to, 0);
    // Compares addresses: the distances handed out are the full run's own array, not a copy.
    EXPECT_EQ(&distancesFrom(search, to, 0), &ensureShortestPaths(search, to, 0).distances)
        << "a kept full run answers";
    // With a full run kept, asking for all distances must not start a distances-only run from this
    // source. The earlier walk from `to` to itself must not have left one either.
    EXPECT_EQ(search.distanceRuns[0][static_cast<std::size_t>(to.index)], nullptr);
}

// The path the reference run gives from its source to `to`, as extractPath lists it.
std::vector<int> referencePath(const ReferenceRun& run, int source, int to) {
    // Starts at the predecessor of `to`, so `to` itself is not listed: along 0, 1, 2, 3 the path
    // to 3 is 2, 1, 0. An unreached target has predecessor -1 and gives an empty path.
    std::vector<int> path;
    for (int step = run.predecessor[static_cast<std::size_t>(to)]; step != -1;
         step = run.predecessor[static_cast<std::size_t>(step)]) {
        path.push_back(step);
        if (step == source) break;
    }
    return path;
}

// Each point must lie on a cell with a node on layer 0, since the result of the lookup is read
// directly.
std::vector<int> cellsToNodes(const MapAnalysis& map, const std::vector<MapPoint>& points) {
    std::vector<int> nodes;
    for (const MapPoint& point : points) nodes.push_back(nodeAt(map, point, 0)->index);
    return nodes;
}

// Routes asked from a few sources in turn, each source's run going on, stopping
// short or starting again as the layer's heap passes between them: every route and
// distance as the full run's, and every run, taken to its end, the full run.
TEST(ShortestPaths, RoutesTakenInTurnFromSeveralSourcesMatchFullRuns) {
    std::mt19937 random(31);
    for (int trial = 0; trial < 6; ++trial) {
        auto map = makeOpenMap(24 + trial, 18);
        blockRandomly(*map, random, 0.05 * trial);
        buildGraphs(*map);
        const std::vector<PathNode*>& nodes = map->layerNodes[0];
        std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
        std::vector<PathNode*> sources = {nodes[pick(random)], nodes[pick(random)],
                                          nodes[pick(random)]};
        std::vector<ReferenceRun> expected;
        for (PathNode* source : sources)
            expected.push_back(referenceShortestPaths(*map, 0, source->index));
        PathSearch search(*map);
        for (int ask = 0; ask < 40; ++ask) {
            // The first source is asked four times in a row out of every seven, and the rest
            // rotate: asks 4, 5 and 6 go to sources 1, 2 and 0. Runs are thus both continued and
            // interrupted.
            const std::size_t which = ask % 7 < 4 ? 0 : static_cast<std::size_t>(ask % 3);
            PathNode& from = *sources[which];
            PathNode& to = *nodes[pick(random)];
            std::vector<MapPoint> points;
            const float distance = extractPath(search, &from, &to, 0, points);
            if (&from == &to) continue;
            ASSERT_EQ(distance, expected[which].distance[static_cast<std::size_t>(to.index)]);
            EXPECT_EQ(cellsToNodes(*map, points),
                      referencePath(expected[which], from.index, to.index))
                << "route " << from.index << "->" << to.index;
        }
        for (std::size_t which = 0; which < sources.size(); ++which) {
            // Finishes runs that the routes left part way. However often a run was broken off, its
            // distances and predecessors must equal those of a run made in one go.
            const SourcePaths& run = ensureShortestPaths(search, *sources[which], 0);
            EXPECT_TRUE(run.complete);
            EXPECT_EQ(run.distances, expected[which].distance);
            EXPECT_EQ(run.predecessors, expected[which].predecessor);
        }
    }
}

TEST(ShortestPaths, ARouteSettlesTheRunOnlyUpToItsEnd) {
    auto map = makeOpenMap(30, 1);
    buildGraphs(*map);
    PathNode& source = nodeOfCell(*map, 0, 0);
    PathSearch search(*map);
    // The reference stays valid while the same run is carried further, so `complete` and the
    // distance of cell 29 below are read through it after the full run is asked for.
    const SourcePaths& run = ensurePathsTo(search, source, nodeOfCell(*map, 5, 0), 0);
    EXPECT_TRUE(isSettled(run, nodeOfCell(*map, 5, 0).index));
    EXPECT_FALSE(isSettled(run, nodeOfCell(*map, 6, 0).index));
    EXPECT_FALSE(hasShortestPaths(search, source, 0)) << "a run taken part way is not full";
    EXPECT_EQ(&ensureShortestPaths(search, source, 0), &run) << "the same run goes on";
    EXPECT_TRUE(run.complete);
    EXPECT_EQ(run.distances[static_cast<std::size_t>(nodeOfCell(*map, 29, 0).index)], 29.0f);
}

// Real maps, on the three layers the passes search: the heap's full runs give the
// straightforward method's distances and predecessors, and distances-only and
// bounded runs the same distances, from sources spread over each layer.
TEST(ShortestPaths, RealMapsSearchesAgreeWithTheStraightforwardMethod) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps";
    std::mt19937 random(23);
    int compared = 0;
    for (const char* name : {"LeyLinesAIE", "HonorgroundsLE", "CactusValleyLE"}) {
        if (!std::filesystem::exists(realMapPath(name))) continue;
        ++compared;
        MapAnalysis map(mapsDirectory() + "/", name, std::string(name) + ".SC2Map",
                        repositorySettings());
        ASSERT_EQ(loadMap(map), 0) << name;
        map.countPassable();
        buildPathGraphs(map);
        // One heap serves every layer and source of the map, so each run must leave it empty for
        // the next.
        NodeHeap heap;
        for (int layer : {Ground, CWalk, GroundThroughResources}) {
            const std::size_t nodes = map.layerNodes[static_cast<std::size_t>(layer)].size();
            // Gives at most five sources per layer: with 1000 nodes the step is 201, so 0, 201,
            // 402, 603 and 804. The added 1 keeps the step above zero on layers with fewer than
            // five nodes.
            for (std::size_t i = 0; i < nodes; i += nodes / 5 + 1) {
                const PathNode& source = *map.layerNodes[static_cast<std::size_t>(layer)][i];
                const ReferenceRun expected = referenceShortestPaths(map, layer, source.index);
                SourcePaths paths;
                computeShortestPaths(map, source, layer, heap, paths);
                ASSERT_EQ(paths.distances, expected.distance) << name << " " << layer << " " << i;
                ASSERT_EQ(paths.predecessors, expected.predecessor)
                    << name << " " << layer << " " << i;
                expectDistanceRunAgrees(map, layer, source, expected.distance, random);
                expectBoundedRunAgrees(map, layer, source, expected.distance);
            }
        }
    }
    // Maps not found are passed over one by one; only if none was compared is the test marked as
    // skipped instead of passed.
    if (compared == 0) GTEST_SKIP() << "none of the maps in " << mapsDirectory();
}

TEST(ShortestPathsFault, ARunWithEntriesInTheHeapIsAnAnalysisFault) {
    auto map = makeOpenMap(2, 2);
    buildGraphs(*map);
    NodeHeap heap;
    // The arrays are sized by hand for the four nodes of the 2 by 2 map, with -1 for nodes not in
    // the heap, so that a single push can leave a stray entry. The run must then refuse to start
    // rather than mix that entry into its search.
    heap.keys.assign(4, unreachedDistance);
    heap.slotOf.assign(4, -1);
    heapPush(heap, nodeOfCell(*map, 1, 1).index);
    SourcePaths paths;
    EXPECT_EQ(
        faultOf([&] { computeShortestPaths(*map, nodeOfCell(*map, 0, 0), 0, heap, paths); }).reason,
        "Priority Queue not empty when starting a new shortest paths calculation.");
}

}  // namespace
