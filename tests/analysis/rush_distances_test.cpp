// The rush distances and the roles on every ladder map of ../shared/maps, checked
// against a plain Dijkstra over the same path graph: no cache, no bound, no heap of
// our own, so a search read as finished when it was not shows up as a difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "analysis/measuring.h"
#include "analysis/path_graph.h"
#include "analysis/path_queries.h"
#include "analysis/shortest_paths.h"
#include "analysis/summary_figures.h"
#include "job/analysis_job.h"
#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Each entry is a map's file name without its extension and also becomes part of a test name.
const char* const kLadderMaps[] = {
    "AbyssalReefLE",  "AcidPlantLE",        "BackwaterLE",   "BlueshiftLE",
    "CactusValleyLE", "DefendersLandingLE", "EastwatchLE",   "FrostLE",
    "HonorgroundsLE", "LeyLinesAIE",        "MagannathaAIE", "PersephoneAIE",
};

// Every node's distance from source, by node index, summing the steps in float as
// they are taken.
std::vector<float> plainDijkstra(const MapAnalysis& map, const PathNode& source, int layer) {
    std::vector<float> distance(map.layerNodes[layer].size(), unreachedDistance);
    using Entry = std::pair<float, const PathNode*>;
    // std::greater turns the queue into a min-heap on distance. Equal distances are ordered by
    // node pointer, which may vary between runs but does not change the resulting distances.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    distance[static_cast<std::size_t>(source.index)] = 0.0f;
    queue.emplace(0.0f, &source);
    while (!queue.empty()) {
        const auto [key, node] = queue.top();
        queue.pop();
        // The queue cannot lower a key, so an improved node is simply queued again. If it went in
        // at 5 and later at 3, the entry with 3 is handled first and the one with 5 is dropped
        // here.
        if (key > distance[static_cast<std::size_t>(node->index)]) continue;
        for (int slot = 0; slot < kNeighbourSlots; ++slot) {
            const PathNode* next = linkedNode(map, *node, slot, layer);
            if (next == nullptr) continue;
            const float candidate = key + stepCost[slot];
            float& best = distance[static_cast<std::size_t>(next->index)];
            if (candidate < best) {
                best = candidate;
                queue.emplace(candidate, next);
            }
        }
    }
    return distance;
}

class LadderRushDistances : public testing::TestWithParam<const char*> {
  protected:
    // Runs before each test, so every test loads and analyses its own copy of the map. A skip or a
    // failed assertion in here keeps the test body from running, which is why the tests can use
    // map without checking it.
    void SetUp() override {
        const std::string path = realMapPath(GetParam());
        if (!realMapsAvailable() || !std::filesystem::exists(path)) {
            GTEST_SKIP() << "no map at " << path;
        }
        map = std::make_unique<MapAnalysis>(mapsDirectory() + "/", GetParam(),
                                            std::string(GetParam()) + ".SC2Map",
                                            repositorySettings());
        ASSERT_EQ(loadMap(*map), 0);
        runAnalysisPasses(*map);
    }

    std::unique_ptr<MapAnalysis> map;
};

TEST_P(LadderRushDistances, EveryPairWalksAsFarAsAPlainDijkstraAndNeverZero) {
    const BasePairs both = basePairsOf(*map);
    std::vector<BasePair> pairs = both.mains;
    pairs.insert(pairs.end(), both.naturals.begin(), both.naturals.end());
    // Without any pair the loop would check nothing and the test would pass.
    ASSERT_FALSE(pairs.empty());
    for (const BasePair& pair : pairs) {
        SCOPED_TRACE(pairTitle(*pair.first, *pair.second, pair.first->role));
        const Measured figures = measureBases(*map, *pair.first, *pair.second);
        const std::pair<int, float> walks[] = {{Ground, figures.distances.ground},
                                               {CWalk, figures.distances.cliff}};
        for (const auto& [layer, walk] : walks) {
            PathNode* from = pairEndNode(*map, *pair.first, layer);
            PathNode* to = pairEndNode(*map, *pair.second, layer);
            // These must be fatal, since both nodes are dereferenced in the lines that follow.
            ASSERT_NE(from, nullptr) << "layer " << layer;
            ASSERT_NE(to, nullptr) << "layer " << layer;
            const float expected =
                plainDijkstra(*map, *from, layer)[static_cast<std::size_t>(to->index)];
            // Compared exactly, not within a tolerance. plainDijkstra adds its steps in float
            // starting from the pair's first base, so a measured walk summed in another order or
            // precision can differ in the last bits and fail.
            EXPECT_EQ(walk, expected) << "layer " << layer;
            EXPECT_GT(walk, 0.0f) << "layer " << layer;
            // Equality alone is not enough: if no way joined the two nodes, both sides could hold
            // unreachedDistance and agree, just as both would be 0 for one and the same node.
            EXPECT_LT(walk, unreachedDistance) << "layer " << layer;
        }
        EXPECT_GE(figures.distances.ground, figures.distances.cliff);
        ASSERT_FALSE(figures.routes.ground.empty());
        ASSERT_FALSE(figures.routes.cliff.empty());
        // The route is stored backwards: its last point lies at the first base of the pair.
        EXPECT_EQ(figures.routes.ground.back().playableCellX,
                  pairEndNode(*map, *pair.first, Ground)->location.playableCellX);
    }
}

// Goes from each base to its owner and back to the owner's place, not the other way round, because
// a start location's place may still name a base that a later one has taken over.
TEST_P(LadderRushDistances, OneThirdAtMostPerStartLocationAndRolesMatchTheirPlaces) {
    std::map<const StartLocation*, int> thirds;
    for (const auto& base : map->bases) {
        const StartLocation* owner = base->owner;
        if (base->role == Unassigned) {
            EXPECT_EQ(owner, nullptr);
            continue;
        }
        ASSERT_NE(owner, nullptr);
        const Base* place[] = {owner->mainBase, owner->naturalBase, owner->thirdBase};
        // The role serves as the array index, so the order of the places must match the values of
        // Main, Natural and Third. Unassigned has no place here and has to be skipped before this
        // line.
        EXPECT_EQ(place[base->role], base.get()) << "role " << base->role;
        if (base->role == Third) ++thirds[owner];
    }
    for (const auto& [owner, count] : thirds) EXPECT_LE(count, 1) << owner->clockNumber;
}

INSTANTIATE_TEST_SUITE_P(SharedMaps, LadderRushDistances, testing::ValuesIn(kLadderMaps),
                         [](const testing::TestParamInfo<const char*>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique, so a map file with a space or a dash
                             // in its name would need converting here.
                             return std::string(param.param);
                         });

}  // namespace
