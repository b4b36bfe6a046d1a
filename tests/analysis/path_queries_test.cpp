/*
 * Checks cached path queries against searches run afresh: the distances and the cells on the path
 * must agree whether a source is asked for the first time, again, or after it was dropped. The
 * queries keep results per source, up to kPathQueryCapacity of them, and searchesRun and
 * keptSources let the tests see when a result was reused or thrown out. The graphs are built
 * before the queries are made. The last test runs ten thousand sources on a real map, if one is
 * present, and bounds the memory held.
 */
#include "analysis/path_queries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "hand_built_map.h"
#include "model/map_analysis.h"
#include "support/quiet_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

PathNode* nodeOfCell(const MapAnalysis& map, int px, int py, int layer = 0) {
    return nodeAt(map, fromPlayableCell(map.frame, px, py), layer);
}

// The node of every k-th index on the layer, k chosen so that there are `wanted`.
std::vector<const PathNode*> spreadNodes(const MapAnalysis& map, int layer, std::size_t wanted) {
    const std::vector<PathNode*>& nodes = map.layerNodes[static_cast<std::size_t>(layer)];
    std::vector<const PathNode*> chosen;
    // Rounded down, so the indices stay in range. wanted must be above 0 and no more than the node
    // count, or the step becomes 0 and the first node is repeated.
    const std::size_t step = nodes.size() / wanted;
    for (std::size_t i = 0; i < wanted; ++i) chosen.push_back(nodes[i * step]);
    return chosen;
}

// What a query answers, set against a fresh search of the analysis passes' kind.
void expectSameAsFreshSearch(const PathQueries& queries, const PathNode* from, const PathNode* to,
                             int layer) {
    PathSearch fresh(queries.map());
    std::vector<MapPoint> expectedPath;
    const float expected = extractPath(fresh, from, to, layer, expectedPath);
    std::vector<MapPoint> path;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(queries.walk(from, to, layer, path), expected);
    ASSERT_EQ(path.size(), expectedPath.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        ASSERT_EQ(path[i].playableCellX, expectedPath[i].playableCellX) << i;
        ASSERT_EQ(path[i].playableCellY, expectedPath[i].playableCellY) << i;
    }
    // distance takes references, so it is asked only when both ends exist. walk accepts null ends
    // and must answer them as extractPath does.
    if (from && to) {
        ASSERT_EQ(queries.distance(*from, *to, layer), expected);
    }
}

struct QueryCase {
    const char* what;
    int fromX, fromY, toX, toY;  // playable cells; -1: no node
};

TEST(PathQueries, AnswerAsAFreshSearchDoes) {
    auto map = makeOpenMap(8, 5);
    // A wall with a gap at its foot, and a last column that a two-cell wall shuts off.
    paintBlocked(*map, {"...#.##.", "...#.##.", "...#.##.", ".....##.", ".....##."});
    buildGraphs(*map);
    const PathQueries queries(*map);
    const std::vector<QueryCase> cases = {
        {"around the wall", 0, 3, 4, 3},
        {"the same cell", 2, 2, 2, 2},
        {"a linked neighbour", 0, 1, 1, 1},
        {"into the shut-off column", 0, 1, 7, 2},
        {"no source node", -1, -1, 4, 3},
        {"no target node", 0, 3, -1, -1},
        {"the first source again, to a new target", 0, 3, 7, 4},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PathNode* from = c.fromX < 0 ? nullptr : nodeOfCell(*map, c.fromX, c.fromY);
        const PathNode* to = c.toX < 0 ? nullptr : nodeOfCell(*map, c.toX, c.toY);
        expectSameAsFreshSearch(queries, from, to, 0);
    }
    // The two are (0, 3) and (0, 1). Going from a cell to itself and asking without a source cost
    // no search, and the shut-off target is answered from the search already kept for (0, 1).
    EXPECT_EQ(queries.searchesRun(), 2) << "one search per source asked from";
}

// A map with more sources than the cache keeps, every one asked once.
struct CrowdedQueries : ::testing::Test {
    void SetUp() override {
        map = makeOpenMap(30, 10);
        // A thick wall with one gap, so that paths bend.
        const std::string wall = "..........#####...............";
        const std::string gap(30, '.');
        paintBlocked(*map, {wall, wall, wall, wall, gap, gap, wall, wall, wall, wall});
        buildGraphs(*map);
        queries = std::make_unique<PathQueries>(*map);
        // Ten more than fit, so one pass over them drops the first ten. The map has 300 - 8 * 5 =
        // 260 open cells, which the number of sources must not exceed if they are to differ.
        sources = spreadNodes(*map, 0, kPathQueryCapacity + 10);
        target = nodeOfCell(*map, 29, 9);
    }
    // Declared before the queries built on it, so it is destroyed after them; sources and target
    // point at its nodes.
    std::unique_ptr<MapAnalysis> map;
    std::unique_ptr<PathQueries> queries;
    std::vector<const PathNode*> sources;
    const PathNode* target = nullptr;
};

TEST_F(CrowdedQueries, AnEvictedSourceAnswersTheSameAgain) {
    std::vector<std::vector<float>> first;
    std::vector<std::vector<MapPoint>> firstPaths;
    for (const PathNode* source : sources) {
        // The distances go into a vector of the test's own, so they outlast the eviction. The walk
        // below reuses the source just searched, which is why the count comes to one search per
        // source and not two.
        first.push_back(queries->distancesFrom(*source, 0));
        firstPaths.emplace_back();
        queries->walk(source, target, 0, firstPaths.back());
        ASSERT_LE(queries->keptSources(), kPathQueryCapacity);
    }
    EXPECT_EQ(queries->keptSources(), kPathQueryCapacity);
    const long searched = queries->searchesRun();
    EXPECT_EQ(searched, static_cast<long>(sources.size()));
    for (std::size_t i = 0; i < 10; ++i) {  // the ten least recently used were dropped
        SCOPED_TRACE(i);
        // Asking again drops whichever source is oldest and brings back only source i, so those
        // still to come each cost one search. The walk after it costs none.
        EXPECT_EQ(queries->distancesFrom(*sources[i], 0), first[i]);
        std::vector<MapPoint> again;
        queries->walk(sources[i], target, 0, again);
        ASSERT_EQ(again.size(), firstPaths[i].size());
        for (std::size_t k = 0; k < again.size(); ++k)
            EXPECT_EQ(again[k].playableCellX, firstPaths[i][k].playableCellX);
    }
    EXPECT_EQ(queries->searchesRun(), searched + 10) << "each dropped source searched anew";
    EXPECT_LE(queries->keptSources(), kPathQueryCapacity);
}

TEST_F(CrowdedQueries, TheLeastRecentlyUsedSourceGoesFirst) {
    for (int i = 0; i < kPathQueryCapacity; ++i) queries->distance(*sources[i], *target, 0);
    queries->distance(*sources[0], *target, 0);                   // the oldest is used again ...
    queries->distance(*sources[kPathQueryCapacity], *target, 0);  // ... so this drops sources[1]
    const long searched = queries->searchesRun();
    queries->distance(*sources[0], *target, 0);
    EXPECT_EQ(queries->searchesRun(), searched) << "kept";
    queries->distance(*sources[1], *target, 0);
    EXPECT_EQ(queries->searchesRun(), searched + 1) << "dropped";
}

// Resident memory of this process in bytes.
std::size_t residentBytes() {
    long pages = 0, resident = 0;
    // statm counts in pages: the first number is the total size, the second the resident part. A
    // file that cannot be opened or read gives 0.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<std::size_t>(resident) *
                           static_cast<std::size_t>(sysconf(_SC_PAGESIZE))
                     : 0;
}

// Ten thousand distinct sources on a ladder map: the cache never holds more than its
// capacity, the process grows by no more than its bound, and sampled answers are a
// fresh search's.
TEST(PathQueriesOnALadderMap, MemoryStaysBoundedOverTenThousandDistinctSources) {
    const std::string path = realMapPath("LeyLinesAIE");
    if (!realMapsAvailable() || !std::filesystem::exists(path))
        GTEST_SKIP() << "no map at " << path;
    MapAnalysis map(mapsDirectory() + "/", "LeyLinesAIE", "LeyLinesAIE.SC2Map",
                    repositorySettings());
    ASSERT_EQ(loadQuietly(map), 0);
    buildGraphs(map);
    constexpr std::size_t kSources = 10000;
    const std::size_t nodeCount = map.layerNodes[Ground].size();
    ASSERT_GE(nodeCount, kSources);
    const std::vector<const PathNode*> sources = spreadNodes(map, Ground, kSources);
    const PathNode* target = map.layerNodes[Ground][nodeCount / 2];
    const std::size_t runBound = kPathQueryCapacity * kPathQueryBytesPerNode * nodeCount;
    // The heap's arrays, and room for the allocator's own keeping.
    const std::size_t slack = 24 * nodeCount + (8u << 20);

    const PathQueries queries(map);
    // Taken after the map, graphs and source list exist, so that their memory is not counted as
    // growth.
    const std::size_t before = residentBytes();
    std::size_t mostKeptBytes = 0;
    for (std::size_t i = 0; i < kSources; ++i) {
        const float walk = queries.distance(*sources[i], *target, Ground);
        ASSERT_LE(queries.keptSources(), kPathQueryCapacity);
        if (i % 64 == 0) mostKeptBytes = std::max(mostKeptBytes, queries.keptBytes());
        // Every 997th source is checked against a fresh search, eleven in all from 0 to 9970. The
        // second check asks about the source just used, with a target picked by i, and so can draw
        // on the result already kept.
        if (i % 997 == 0) {
            SCOPED_TRACE(i);
            PathSearch fresh(map);
            ASSERT_EQ(walk, pathDistance(fresh, *sources[i], *target, Ground));
            expectSameAsFreshSearch(queries, sources[i], map.layerNodes[Ground][i], Ground);
        }
    }
    const std::size_t after = residentBytes();
    const long distinct =
        static_cast<long>(kSources - std::count(sources.begin(), sources.end(), target));
    EXPECT_EQ(queries.searchesRun(), distinct) << "the target itself needs no search";
    EXPECT_LE(mostKeptBytes, runBound);
    EXPECT_LE(after, before + runBound + slack)
        << "resident " << before / 1024 << " KiB before, " << after / 1024 << " KiB after";
    RecordProperty("groundNodes", static_cast<int>(nodeCount));
    RecordProperty("keptKiB", static_cast<int>(mostKeptBytes / 1024));
    // min keeps the unsigned difference at 0 when the process has shrunk.
    RecordProperty("residentGrowthKiB", static_cast<int>((after - std::min(after, before)) / 1024));
}

}  // namespace
