/*
 * Checks the openness value of cells on layer 0, a wavefront that starts at 1 on cells lacking an
 * axis link and moves inward over the links of the path graph. The tests paint a map, build its
 * graphs and then compute openness, in that order. Small shapes are held against values written by
 * hand, random maps against a plain second implementation in this file. Blocked cells and the
 * other layers are expected to stay at -1.
 */
#include "analysis/openness.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "analysis/path_graph.h"
#include "hand_built_map.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

float opennessOf(const MapAnalysis& map, int px, int py, int layer = 0) {
    // Layers lie side by side within a cell, so the cell index is scaled by kLayerCount before the
    // layer is added.
    return map.openness[map.cellIndex(px, py) * kLayerCount + static_cast<std::size_t>(layer)];
}

// The wavefront as a sweep over the whole area with a copy of the previous values,
// kept apart from the code under test.
struct ReferenceOpenness {
    std::vector<float> values;  // per cell, layer 0
    float average = 0.0f;
};

// Needs built graphs and at least one open cell on layer 0, as the average divides by the number
// of cells valued. The loop ends because a linked region has a rim: its northernmost cell has no
// link upward.
ReferenceOpenness referenceOpenness(const MapAnalysis& map) {
    const std::size_t cells = static_cast<std::size_t>(map.playableWidth * map.playableHeight);
    std::vector<float> values(cells, -1.0f);
    const int open = map.passableCount[0];
    int assigned = 0;
    float sum = 0.0f;
    for (bool first = true; assigned < open; first = false) {
        // Cells valued in this round must not feed others in the same round, so neighbours are
        // read from the copy. A valued cell is never revised, even if a later round would offer
        // less.
        const std::vector<float> previous = values;
        for (int px = 0; px < map.playableWidth; ++px) {
            for (int py = 0; py < map.playableHeight; ++py) {
                if (!map.isOpenCell(px, py, 0) || previous[map.cellIndex(px, py)] > -0.5f) continue;
                const PathNode* node = nodeAt(map, fromPlayableCell(map.frame, px, py), 0);
                float value = 9000000.0f;
                bool found = false;
                for (int slot = 0; slot < kNeighbourSlots; ++slot) {
                    const PathNode* m = linkedNode(map, *node, slot, 0);
                    if (first) {
                        // Slots 0 to 3 are the axis steps. One missing link among them makes a rim
                        // cell; missing diagonals and long steps do not count.
                        if (slot < 4 && m == nullptr) found = true;
                        continue;
                    }
                    if (m == nullptr) continue;
                    const float s = previous[map.cellIndex(m->location.playableCellX,
                                                           m->location.playableCellY)];
                    if (s > -0.5f && value > s + stepCost[slot]) value = s + stepCost[slot];
                    if (s > -0.5f) found = true;
                }
                if (!found) continue;
                if (first) value = 1.0f;
                values[map.cellIndex(px, py)] = value;
                ++assigned;
                // Float addition depends on order and the averages are compared exactly, so
                // summing round by round and column by column is part of the result.
                sum += value;
            }
        }
    }
    return {values, sum / static_cast<float>(assigned)};
}

struct OpennessCase {
    const char* what;
    std::vector<std::string> rowsNorthFirst;
    std::vector<std::vector<float>> expectedNorthFirst;  // -1 for blocked cells
    float average;
};

TEST(Openness, WavefrontValuesOfSmallShapes) {
    const float b = -1.0f;
    const std::vector<OpennessCase> cases = {
        {"corridor three cells wide",
         {"#####", ".....", ".....", ".....", "#####"},
         {{b, b, b, b, b}, {1, 1, 1, 1, 1}, {1, 2, 2, 2, 1}, {1, 1, 1, 1, 1}, {b, b, b, b, b}},
         18.0f / 15.0f},
        {"single open cell", {"###", "#.#", "###"}, {{b, b, b}, {b, 1, b}, {b, b, b}}, 1.0f},
        {"the playable border is a rim", {"..", ".."}, {{1, 1}, {1, 1}}, 1.0f},
        {"5 x 5 square",
         {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"},
         {{b, b, b, b, b, b, b},
          {b, 1, 1, 1, 1, 1, b},
          {b, 1, 2, 2, 2, 1, b},
          {b, 1, 2, 3.236068f, 2, 1, b},
          {b, 1, 2, 2, 2, 1, b},
          {b, 1, 1, 1, 1, 1, b},
          {b, b, b, b, b, b, b}},
         1.4094428f},
    };
    for (const OpennessCase& c : cases) {
        const int width = static_cast<int>(c.rowsNorthFirst[0].size());
        const int height = static_cast<int>(c.rowsNorthFirst.size());
        auto map = makeOpenMap(width, height);
        paintBlocked(*map, c.rowsNorthFirst);
        buildGraphs(*map);
        computeOpenness(*map);
        for (int row = 0; row < height; ++row) {
            for (int px = 0; px < width; ++px) {
                const float expected = c.expectedNorthFirst[static_cast<std::size_t>(row)]
                                                           [static_cast<std::size_t>(px)];
                // Rows are written from the north while py counts from the south, hence the flip.
                EXPECT_FLOAT_EQ(opennessOf(*map, px, height - 1 - row), expected)
                    << c.what << " at " << px << ", row " << row;
            }
        }
        EXPECT_FLOAT_EQ(map->averageOpenness, c.average) << c.what;
    }
}

TEST(Openness, SquareCentreTakesALongStepFromTheRim) {
    auto map = makeOpenMap(7, 7);
    paintBlocked(*map,
                 {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"});
    buildGraphs(*map);
    computeOpenness(*map);
    // In round two the inner ring gets 1 + 1 = 2, while the centre already sees the rim by a long
    // step and takes 1 + 2.236068. Waiting a round for the ring would have given 3. The average is
    // (16 * 1 + 8 * 2 + 3.236068) / 25, about 1.40944.
    EXPECT_EQ(opennessOf(*map, 3, 3), 1.0f + stepCost[8]);
    EXPECT_EQ(map->averageOpenness, 1.4094428f);
}

TEST(Openness, OnlyOpenCellsOfLayerZeroAreValued) {
    auto map = makeOpenMap(4, 3);
    paintBlocked(*map, {"....", ".#..", "...."});
    buildGraphs(*map);
    computeOpenness(*map);
    for (int py = 0; py < 3; ++py) {
        for (int px = 0; px < 4; ++px) {
            for (int layer = 1; layer < kLayerCount; ++layer)
                EXPECT_EQ(opennessOf(*map, px, py, layer), -1.0f);
        }
    }
    EXPECT_EQ(opennessOf(*map, 1, 1), -1.0f);
    EXPECT_EQ(opennessOf(*map, 0, 0), 1.0f);
}

TEST(Openness, LayerWithoutOpenCellsAveragesZero) {
    auto map = makeOpenMap(3, 2);
    paintBlocked(*map, {"###", "###"});
    buildGraphs(*map);
    computeOpenness(*map);
    // With no cell to count, the average is a plain 0 and not the outcome of 0 / 0.
    EXPECT_EQ(map->averageOpenness, 0.0f);
    for (float value : map->openness) EXPECT_EQ(value, -1.0f);
}

TEST(Openness, SameAsTheFullSweepOnRandomMaps) {
    std::mt19937 random(3);
    for (int trial = 0; trial < 30; ++trial) {
        auto map = makeOpenMap(20 + trial, 15 + trial % 7);
        // Density runs from 0 to 0.22, so fully open maps are covered as well, at trials 0, 12 and
        // 24.
        std::bernoulli_distribution blocked(0.02 * (trial % 12));
        for (int py = 0; py < map->playableHeight; ++py)
            for (int px = 0; px < map->playableWidth; ++px)
                if (blocked(random)) map->setAllLayersCell(px, py, 0);
        buildGraphs(*map);
        computeOpenness(*map);
        const ReferenceOpenness expected = referenceOpenness(*map);
        for (int py = 0; py < map->playableHeight; ++py) {
            for (int px = 0; px < map->playableWidth; ++px) {
                ASSERT_EQ(opennessOf(*map, px, py), expected.values[map->cellIndex(px, py)])
                    << px << "," << py;
            }
        }
        EXPECT_EQ(map->averageOpenness, expected.average) << trial;
    }
}

}  // namespace
