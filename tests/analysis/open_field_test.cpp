// The whole analysis of a built archive with nothing on it but two start locations
// on one open field: every pass runs, and the answers are the empty ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "hand_built_map.h"
#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"
#include "support/map_builder.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// 32 x 32 cells, all at one level. The start locations are each other's image under
// half a turn about the centre (16, 16), off the 45-degree lines so that their hours
// are clear of the bin limits.
const char kTwoStartsOnly[] =
    "<PlacedObjects Version=\"27\">\n"
    "<ObjectPoint Position=\"6.5,10.5,0\" Type=\"StartLoc\"/>\n"
    "<ObjectPoint Position=\"25.5,21.5,0\" Type=\"StartLoc\"/>\n"
    "</PlacedObjects>\n";

TEST(OpenField, NoResourcesGiveNoBasesAndNoNarrowPlaceGivesNoMain) {
    const std::string directory = makeTempDirectory("open-field");
    ASSERT_TRUE(
        writeTestMap(directory + "/field.SC2Map", makeFlatMapParts(32, 32, 1, kTwoStartsOnly)));
    auto map = std::make_unique<MapAnalysis>(directory + "/", "field", "field.SC2Map",
                                             repositorySettings());
    testing::internal::CaptureStdout();
    const int loaded = loadMap(*map);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(loaded, 0);
    testing::internal::CaptureStderr();
    runAnalysisPasses(*map);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    ASSERT_EQ(map->startLocations.size(), 2u);
    EXPECT_EQ(map->startLocations[0]->label, "8 o'clock");
    EXPECT_EQ(map->startLocations[1]->label, "2 o'clock");
    for (const auto& start : map->startLocations) {
        SCOPED_TRACE(start->label);
        // Every passage on the way is wider than 12, so the one candidate is the far
        // point, which agrees with itself and bounds no main.
        EXPECT_FALSE(start->mainChoke);
        EXPECT_EQ(start->spaceInMain, -1);
        EXPECT_EQ(start->mainBase, nullptr);
        EXPECT_EQ(start->naturalBase, nullptr);
        EXPECT_EQ(start->thirdBase, nullptr);
    }
    EXPECT_TRUE(map->bases.empty());
    EXPECT_EQ(map->totalMinerals, 0.0f);
    EXPECT_EQ(map->totalGas, 0.0f);
    EXPECT_GT(map->averageOpenness, 1.0f);

    map.reset();
    std::filesystem::remove_all(directory);
}

}  // namespace
