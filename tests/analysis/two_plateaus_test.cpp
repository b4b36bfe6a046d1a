// The whole analysis of a small built archive whose answers follow from its layout:
// two mains on plateaus one cliff level up, each left by a straight ramp, with a
// natural on the lowground beyond. The second half is the first turned half a turn
// about the map centre, cell for cell.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/measuring.h"
#include "analysis/summary_figures.h"
#include "config/configuration.h"
#include "hand_built_map.h"
#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"
#include "support/map_builder.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// 64 x 48 cells at cliff level 1. Plateau A: the vertices x <= 20, y <= 16 at level 2,
// so cells (0..19, 0..15) with a cliff wall in rows 16-17 and columns 20-21. Its ramp
// reopens cells (8..11, 16..19), so the lowground end of the ramp is row 18.
// Plateau B and everything on it is the image of A under (x, y) -> (64 - x, 48 - y).
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Four fields in a column at x = 2 (cells 1 and 2) and a geyser north-east of them;
// `turned` places the image instead.
std::string mineralLine(float firstFieldY, bool turned) {
    auto place = [turned](const char* type, float x, float y) {
        return turned ? unitElement(type, kWidth - x, kHeight - y) : unitElement(type, x, y);
    };
    std::string text;
    for (int i = 0; i < 4; ++i) text += place("MineralField", 2.0f, firstFieldY + 2.0f * i);
    return text + place("VespeneGeyser", 7.5f, firstFieldY + 8.0f);
}

std::string twoPlateausObjects() {
    return "<PlacedObjects Version=\"27\">\n" + startLocationElement(10.5f, 8.5f) +
           startLocationElement(53.5f, 39.5f) + mineralLine(5.5f, false) +
           mineralLine(37.5f, false) + mineralLine(5.5f, true) + mineralLine(37.5f, true) +
           "</PlacedObjects>\n";
}

TestMapParts twoPlateausParts() {
    TestMapParts parts = makeFlatMapParts(kWidth, kHeight, 1, twoPlateausObjects(), "Two Plateaus");
    parts.heightMap = makeHeightMap(kWidth + 1, kHeight + 1, [](int x, int y) -> std::uint8_t {
        const bool plateauA = x <= 20 && y <= 16;
        const bool plateauB = x >= kWidth - 20 && y >= kHeight - 16;
        return plateauA || plateauB ? 2 : 1;
    });
    parts.terrainXml = makeTerrainXml(
        "114", kWidth + 1, kHeight + 1,
        makeRampElement(1, 8.0f, 18.0f, 12.0f, 18.0f) +
            makeRampElement(0, kWidth - 8.0f, kHeight - 18.0f, kWidth - 12.0f, kHeight - 18.0f));
    return parts;
}

class TwoPlateaus : public testing::Test {
  protected:
    void SetUp() override {
        directory = makeTempDirectory("plateaus");
        ASSERT_TRUE(writeTestMap(directory + "/plateaus.SC2Map", twoPlateausParts()));
        map = std::make_unique<MapAnalysis>(directory + "/", "plateaus", "plateaus.SC2Map",
                                            repositorySettings());
        testing::internal::CaptureStdout();
        const int loaded = loadMap(*map);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(loaded, 0);
        ASSERT_EQ(map->startLocations.size(), 2u);
        runAnalysisPasses(*map);
    }
    void TearDown() override {
        map.reset();
        std::filesystem::remove_all(directory);
    }

    StartLocation& start(int i) { return *map->startLocations[static_cast<std::size_t>(i)]; }
    Base& base(int i) { return *map->bases[static_cast<std::size_t>(i)]; }

    std::string directory;
    std::unique_ptr<MapAnalysis> map;
};

struct ExpectedBase {
    float x, y;  // mean of the four fields and the geyser
    int owner;   // start location
    BaseRole role;
};

TEST_F(TwoPlateaus, EachMineralLineIsABaseOwnedByItsNearerStartLocation) {
    // West to east, then south to north: main A, natural A, natural B, main B. Each
    // line lies far more than the link distance from the next, so it forms a base of its own.
    const std::vector<ExpectedBase> expected = {
        {3.1f, 9.5f, 0, Main},
        {3.1f, 41.5f, 0, Natural},
        {60.9f, 6.5f, 1, Natural},
        {60.9f, 38.5f, 1, Main},
    };
    ASSERT_EQ(map->bases.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(base(static_cast<int>(i)).resourceList.size(), 5u);
        EXPECT_FLOAT_EQ(base(static_cast<int>(i)).location.x, expected[i].x);
        EXPECT_FLOAT_EQ(base(static_cast<int>(i)).location.y, expected[i].y);
        EXPECT_EQ(base(static_cast<int>(i)).owner, &start(expected[i].owner));
        EXPECT_EQ(base(static_cast<int>(i)).role, expected[i].role);
    }
    // The amounts today's game data starts a field and a geyser with.
    EXPECT_EQ(map->totalMinerals, 16 * 1800.0f);
    EXPECT_EQ(map->totalGas, 4 * 2250.0f);

    EXPECT_EQ(start(0).label, "8 o'clock");
    EXPECT_EQ(start(1).label, "2 o'clock");
    EXPECT_EQ(start(0).mainBase, &base(0));
    EXPECT_EQ(start(0).naturalBase, &base(1));
    EXPECT_EQ(start(1).mainBase, &base(3));
    EXPECT_EQ(start(1).naturalBase, &base(2));
    // The other start location's bases lie nearer to it: no third base.
    EXPECT_EQ(start(0).thirdBase, nullptr);
    EXPECT_EQ(start(1).thirdBase, nullptr);
    // The turn swaps the start locations, so every influence is mirrored (up to the
    // rounding of the two base locations).
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(base(i).influence[&start(0)], base(3 - i).influence[&start(1)], 1e-3);
        EXPECT_GE(base(i).influence[&start(0)],
                  getFloatConstant(*map->settings, "minInfluenceToConsiderNatOrThird"));
    }
}

TEST_F(TwoPlateaus, ChokeIsTheRampsLowgroundEndAndBoundsTheMain) {
    // Ramp cells are 4 wide (5.0 across) and the walk goes on through them to the
    // last one before the lowground widens, in row 18.
    ASSERT_TRUE(start(0).mainChoke && start(1).mainChoke);
    const MapPoint& choke = *start(0).mainChoke;
    EXPECT_EQ(choke.y, 18.5f);
    EXPECT_GE(choke.x, 8.5f);
    EXPECT_LE(choke.x, 11.5f);
    EXPECT_EQ(start(1).mainChoke->x, kWidth - choke.x);
    EXPECT_EQ(start(1).mainChoke->y, kHeight - choke.y);

    // The main is the plateau less the resource cells and the choke's disk of 8.
    const float radius = getFloatConstant(*map->settings, "spaceInMainChokeRadius");
    int expected = 0;
    for (int px = 0; px < 20; ++px) {
        for (int py = 0; py < 16; ++py) {
            const bool field = (px == 1 || px == 2) && py >= 5 && py <= 11 && py % 2 == 1;
            const bool geyser = px >= 6 && px <= 8 && py >= 12 && py <= 14;
            const float dx = static_cast<float>(px) + 0.5f - choke.x;
            const float dy = static_cast<float>(py) + 0.5f - choke.y;
            if (!field && !geyser && std::sqrt(dx * dx + dy * dy) >= radius) ++expected;
        }
    }
    EXPECT_EQ(start(0).spaceInMain, expected);
    EXPECT_EQ(start(1).spaceInMain, expected);
}

TEST_F(TwoPlateaus, GroundUnitsTakeBothRampsWhileCliffWalkersGoStraight) {
    std::vector<Base*> published;
    for (const auto& each : map->bases) published.push_back(each.get());
    const BasePairs pairs = basePairsOf(published);
    ASSERT_EQ(pairs.mains.size(), 1u);
    ASSERT_EQ(pairs.naturals.size(), 1u);
    ASSERT_EQ(pairs.mains[0], BasePair(&base(0), &base(3)));

    // Walks run between the centres of the bases' cells, each up to half a cell
    // diagonal from the base's location.
    const float snap = std::sqrt(2.0f);
    const Measured mains = measureBases(*map, base(0), base(3));
    EXPECT_NEAR(mains.distances.air, std::hypot(57.8, 29.0), 1e-4);
    EXPECT_GE(mains.distances.cliff, mains.distances.air - snap);
    EXPECT_LE(mains.distances.cliff, mains.distances.air * 1.02f);
    EXPECT_GT(mains.distances.ground, mains.distances.cliff + 3.0f);
    EXPECT_FALSE(mains.routes.ground.empty());

    // Between the naturals the lowground is open on the straight line.
    const Measured naturals = measureBases(*map, base(1), base(2));
    EXPECT_EQ(naturals.distances.ground, naturals.distances.cliff);
    EXPECT_GE(naturals.distances.ground, naturals.distances.air - snap);
    EXPECT_LE(naturals.distances.ground, naturals.distances.air * 1.02f);
}

}  // namespace
