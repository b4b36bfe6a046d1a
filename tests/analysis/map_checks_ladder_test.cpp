// The map maker's check on every shared ladder map, analysed as the job does: their
// objects are symmetric, so the symmetry rule never fails, and the map's symmetry is
// the one its makers built it with; the known pockets are found.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

struct LadderCheck {
    const char* name;
    const char* symmetry;  // the transform the figure names
    std::string pockets;   // the unreachable rule's figure
};

const std::vector<LadderCheck> kLadderChecks = {
    {"AbyssalReefLE", "180°", "0 open cells in 0 pockets"},
    {"AcidPlantLE", "180°", "0 open cells in 0 pockets"},
    {"BackwaterLE", "180°", "8 open cells in 2 pockets"},
    {"BlueshiftLE", "180°", "0 open cells in 0 pockets"},
    {"CactusValleyLE", "180°", "0 open cells in 0 pockets"},
    {"DefendersLandingLE", "180°", "0 open cells in 0 pockets"},
    // Two 7-cell pockets enclosed by cliffs.
    {"EastwatchLE", "180°", "14 open cells in 2 pockets"},
    {"FrostLE", "180°", "0 open cells in 0 pockets"},
    {"HonorgroundsLE", "180°", "0 open cells in 0 pockets"},
    {"LeyLinesAIE", "180°", "0 open cells in 0 pockets"},
    {"MagannathaAIE", "mirror x=y", "14 open cells in 2 pockets"},
    {"PersephoneAIE", "mirror y", "0 open cells in 0 pockets"},
};

const std::vector<std::string> kCheckIds = {
    "symmetry",  "spawn-pairs",  "natural-wall", "siege-exposure", "bases",
    "resources", "mineral-line", "cliff-entry",  "main-size",      "cannon-pocket",
    "main-ramp", "unreachable",  "map-size"};

class LadderMapChecks : public testing::TestWithParam<LadderCheck> {};

TEST_P(LadderMapChecks, SymmetryNeverFailsAndEveryRuleIsJudged) {
    const LadderCheck& ladder = GetParam();
    const std::string path = realMapPath(ladder.name);
    if (!realMapsAvailable() || !std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    auto map =
        std::make_unique<MapAnalysis>(mapsDirectory() + "/", ladder.name,
                                      std::string(ladder.name) + ".SC2Map", repositorySettings());
    testing::internal::CaptureStdout();
    ASSERT_EQ(loadMap(*map), 0);
    testing::internal::GetCapturedStdout();
    runAnalysisPasses(*map);
    const std::vector<MapCheck>& checks = map->figures.checks;
    std::vector<std::string> ids;
    for (const MapCheck& check : checks) ids.push_back(check.id);
    ASSERT_EQ(ids, kCheckIds);

    const MapCheck& symmetry = checks[0];
    EXPECT_NE(symmetry.verdict, Verdict::Fail) << symmetry.figure;
    EXPECT_EQ(symmetry.figure.rfind(ladder.symmetry, 0), 0u) << symmetry.figure;
    EXPECT_NE(checks[1].verdict, Verdict::Fail) << checks[1].figure;  // every pair walks
    EXPECT_EQ(checks[11].figure.rfind(ladder.pockets, 0), 0u) << checks[11].figure;
    // The mains and naturals of one map are shelled and entered alike.
    EXPECT_NE(checks[3].verdict, Verdict::Fail) << checks[3].figure;
    EXPECT_NE(checks[7].verdict, Verdict::Fail) << checks[7].figure;
    for (const MapCheck& check : checks) {
        SCOPED_TRACE(check.id);
        EXPECT_FALSE(check.figure.empty());
        EXPECT_FALSE(check.threshold.empty());
        for (const CheckFinding& finding : check.findings) {
            EXPECT_GE(finding.x, static_cast<float>(map->frame.left));
            EXPECT_LT(finding.x, static_cast<float>(map->frame.left + map->playableWidth));
            EXPECT_GE(finding.y, static_cast<float>(map->frame.bottom));
            EXPECT_LT(finding.y, static_cast<float>(map->frame.bottom + map->playableHeight));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, LadderMapChecks, testing::ValuesIn(kLadderChecks),
                         [](const testing::TestParamInfo<LadderCheck>& tested) {
                             return std::string(tested.param.name);
                         });

}  // namespace

namespace {

// A fault planted in a real map as it loaded: one mineral field taken away. Its partner
// is left without one, and the finding stands at the partner.
TEST(LadderMapChecksWithAFault, AMissingMineralFieldFailsTheSymmetryAtItsPartner) {
    const std::string path = realMapPath("EastwatchLE");
    if (!realMapsAvailable() || !std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    auto map = std::make_unique<MapAnalysis>(mapsDirectory() + "/", "EastwatchLE",
                                             "EastwatchLE.SC2Map", repositorySettings());
    testing::internal::CaptureStdout();
    ASSERT_EQ(loadMap(*map), 0);
    testing::internal::GetCapturedStdout();
    const float centreX = (map->startLocations[0]->x + map->startLocations[1]->x) / 2.0f;
    const float centreY = (map->startLocations[0]->y + map->startLocations[1]->y) / 2.0f;
    const Resource removed = *map->resources.front();
    map->resources.erase(map->resources.begin());
    runAnalysisPasses(*map);
    const MapCheck& symmetry = map->figures.checks[0];
    EXPECT_EQ(symmetry.verdict, Verdict::Fail);
    bool atPartner = false;
    for (const CheckFinding& finding : symmetry.findings) {
        atPartner = atPartner || (std::fabs(finding.x - (2 * centreX - removed.x)) <= 2.0f &&
                                  std::fabs(finding.y - (2 * centreY - removed.y)) <= 2.0f);
    }
    EXPECT_TRUE(atPartner) << symmetry.findings.size() << " findings";
}

}  // namespace
