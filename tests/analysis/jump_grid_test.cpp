// The fast Blink and Siege grids against the plain reading: on random grids, on a
// real map, and as the analysis pass leaves them on the map.
#include "analysis/jump_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "loading/map_archive.h"
#include "model/map_analysis.h"
#include "model/path_layer.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Grids of random cliffs and rocks, with sizes that straddle the fast reading's
// 64-column words and more threads than columns.
struct RandomGridCase {
    int width;
    int height;
    int blockedPercent;
    int threads;
};

TEST(HeatGrid, TheFastGridEqualsThePlainReadingOnRandomGrids) {
    const std::vector<RandomGridCase> cases = {
        {20, 20, 30, 1}, {70, 33, 15, 3}, {130, 90, 25, 16}, {9, 40, 40, 64}};
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % 100;
    };
    for (const RandomGridCase& c : cases) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.width * c.height * kLayerCount));
        for (std::size_t cell = 0; cell < bytes.size() / kLayerCount; ++cell) {
            const bool cliff = next() < static_cast<unsigned>(c.blockedPercent);
            const bool rock = next() < 5;
            bytes[cell * kLayerCount + GroundNoDestructibles] = cliff ? 0 : 1;
            bytes[cell * kLayerCount + GroundThroughResources] = cliff || rock ? 0 : 1;
        }
        const PathingGrid grid{bytes.data(), c.width, c.height};
        for (const JumpRange& range : {kBlinkRange, kSiegeRange}) {
            SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                         (range.minR == 0 ? " Blink" : " Siege"));
            const std::vector<float> plain = plainJumpGrid(grid, range);
            EXPECT_EQ(computeJumpGrid(grid, range, c.threads), plain);
        }
    }
}

// A map's layers as the plain and the fast reading see them.
class LeyLinesHeat : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::string path = realMapPath("LeyLinesAIE");
        if (!realMapsAvailable() || !std::filesystem::exists(path)) return;
        map = std::make_unique<MapAnalysis>(mapsDirectory() + "/", "LeyLinesAIE",
                                            "LeyLinesAIE.SC2Map", repositorySettings());
        if (loadMap(*map) != 0) map.reset();
    }
    static void TearDownTestSuite() { map.reset(); }
    void SetUp() override {
        if (!map) GTEST_SKIP() << "no LeyLinesAIE map";
    }
    static PathingGrid grid() {
        return PathingGrid{map->pathing.data(), map->playableWidth, map->playableHeight};
    }
    static std::unique_ptr<MapAnalysis> map;
};
std::unique_ptr<MapAnalysis> LeyLinesHeat::map;

void expectSameGrid(const std::vector<float>& fast, const std::vector<float>& plain) {
    ASSERT_EQ(fast.size(), plain.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) differing += fast[i] != plain[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

// The pass leaves both maps on the map, each the plain reading's value for value, as
// the fast grid on one thread and on several.
TEST_F(LeyLinesHeat, TheFastGridAndThePassEqualThePlainReadingInBothModes) {
    computeJumpMaps(*map);
    for (const JumpRange& range : {kBlinkRange, kSiegeRange}) {
        SCOPED_TRACE(range.minR == 0 ? "Blink" : "Siege");
        const std::vector<float> plain = plainJumpGrid(grid(), range);
        bool anyJump = false;
        for (float value : plain) anyJump = anyJump || value > 0.0f;
        EXPECT_TRUE(anyJump) << "a ladder map has cliffs to jump";
        expectSameGrid(computeJumpGrid(grid(), range, 1), plain);
        expectSameGrid(computeJumpGrid(grid(), range, 7), plain);
        expectSameGrid(range.minR == 0 ? map->blinkMap : map->siegeMap, plain);
    }
}

}  // namespace
