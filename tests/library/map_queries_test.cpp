// The library's path queries as a bot asks them: from several threads at once, over
// more distinct sources than the map keeps searches for.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <thread>
#include <vector>

#include <mapvane/mapvane.h>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

struct Query {
    mapvane::Point from;
    mapvane::Point to;
};

struct Answer {
    float distance = 0.0f;
    std::vector<mapvane::Point> path;
};

// Cell centres of every k-th open Ground cell, to a common target cell.
std::vector<Query> spreadQueries(const mapvane::Map& map, std::size_t wanted) {
    const std::vector<std::uint8_t> ground = map.layer(mapvane::Layer::Ground);
    std::vector<mapvane::Point> open;
    for (std::size_t i = 0; i < ground.size(); ++i) {
        if (!ground[i]) continue;
        // The grid is stored row by row. With a width of 100, index 250 is column 50 of row 2, and
        // its centre is (50.5, 2.5).
        const int x = static_cast<int>(i % static_cast<std::size_t>(map.width()));
        const int y = static_cast<int>(i / static_cast<std::size_t>(map.width()));
        open.push_back({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    }
    std::vector<Query> queries;
    // Dividing by wanted + 1 keeps the last source inside the list: with 12100 open cells and 120
    // wanted the step is 100, and the last source is cell 11900. Distinct sources need at least
    // wanted + 1 open cells, since with fewer the step is 0.
    const std::size_t step = open.size() / (wanted + 1);
    for (std::size_t k = 0; k < wanted; ++k)
        queries.push_back({open[k * step], open[open.size() / 2]});
    return queries;
}

Answer answer(mapvane::Map& map, const Query& query) {
    // The braces fix the order: the distance is asked before the path, for the same pair of
    // points.
    return {map.distance(query.from, query.to), map.path(query.from, query.to)};
}

void expectSame(const Answer& got, const Answer& expected) {
    ASSERT_EQ(got.distance, expected.distance);
    // A failed ASSERT leaves this function only, so the caller goes on to its next query. The
    // sizes are compared first because the loop indexes both paths by the length of one.
    ASSERT_EQ(got.path.size(), expected.path.size());
    for (std::size_t i = 0; i < got.path.size(); ++i) {
        ASSERT_EQ(got.path[i].x, expected.path[i].x) << i;
        ASSERT_EQ(got.path[i].y, expected.path[i].y) << i;
    }
}

TEST(MapQueries, ThreadsTakeTurnsAndAnswerAsOneThreadDoes) {
    const std::string path = realMapPath("LeyLinesAIE");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no map " << path;
    mapvane::Settings settings;
    settings.folder = sourceDirectory() + "/data";
    mapvane::Map map = mapvane::analyse(path, settings);
    constexpr std::size_t kThreads = 4;
    const std::vector<Query> queries = spreadQueries(map, 120);  // more than the 64 kept
    std::vector<Answer> expected;
    // One thread asks everything first, on the same map the threads use later, and its answers are
    // the measure for theirs.
    for (const Query& query : queries) expected.push_back(answer(map, query));

    // The outer vector has its full size before any thread starts, so it never reallocates while
    // they run, and each thread appends to its own inner vector.
    std::vector<std::vector<Answer>> answers(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        // The index t is captured by value because the loop changes it while earlier threads are
        // still running.
        threads.emplace_back([&map, &queries, &answers, t] {
            // Each thread asks every query, starting at its own place in the list.
            for (std::size_t k = 0; k < queries.size(); ++k) {
                // The starts lie 30 apart, a quarter of the 120 queries, so the threads tend to
                // ask for different sources at the same time. Thread 3 at k = 40 asks query (40 +
                // 90) % 120 = 10.
                answers[t].push_back(answer(map, queries[(k + t * 30) % queries.size()]));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 0; t < kThreads; ++t) {
        for (std::size_t k = 0; k < queries.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "thread " << t << ", query " << k);
            // Answers lie in the order their thread asked, so the same shift finds the matching
            // expected one.
            expectSame(answers[t][k], expected[(k + t * 30) % queries.size()]);
        }
    }
}

}  // namespace
