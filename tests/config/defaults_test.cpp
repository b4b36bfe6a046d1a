#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/log.h"
#include "settings_fixture.h"

namespace {

// The names as users' output.txt files spell them: spelled out here, not taken from
// the table, so that renaming a constant's text fails here.
TEST(Vocabulary, ListsThirteenLocalesAndThirteenOutputs) {
    buildKnownVocabulary();
    const std::vector<std::string> locales = {"enUS", "enGB", "deDE", "frFR", "ruRU",
                                              "itIT", "esMX", "esES", "plPL", "ptBR",
                                              "koKR", "zhCN", "zhTW"};
    EXPECT_EQ(knownLocales, locales);
    const std::set<std::string> outputs = {
        "renderTerrain",          "renderPathing",   "renderBases",
        "renderOpenness",         "renderShortest",  "renderInfluence",
        "renderInfluenceHeatMap", "renderStructure", "renderSummary",
        "writeCSVpermap",         "writeCSVaggr",    "writeJSONpermap",
        "writeGridsPerMap"};
    EXPECT_EQ(knownOutputs, outputs);
    buildKnownVocabulary();  // building twice changes nothing
    EXPECT_EQ(knownLocales.size(), 13u);
}

TEST(SetDefaults, FillsEveryBuiltInSetting) {
    buildKnownVocabulary();
    Configuration configuration;
    setDefaults(configuration);
    EXPECT_EQ(configuration.locales, knownLocales);
    EXPECT_TRUE(configuration.hasOutputSettings);
    const std::set<std::string> enabled = {"renderShortest", "renderSummary", "writeCSVpermap",
                                           "writeCSVaggr"};
    EXPECT_EQ(configuration.outputs, enabled);
    const std::map<std::string, float> floats = {
        {"defaultMineralAmount", 1500.0f},
        {"defaultGeyserAmount", 2500.0f},
        {"opennessRenderMax", 14.0f},
        {"baseAvgOpennessNeighborhoodRadius", 12.0f},
        {"minInfluenceToConsiderNatOrThird", 47.0f},
        {"chokeDetectionThreshold", 12.0f},
        {"chokeDetectionAgreement", 7.0f},
        {"spaceInMainChokeRadius", 8.0f},
        {"mineralWallMaxAmount", 100.0f},
        {"regionMergeCells", 60.0f},
        {"regionMergeClearance", 4.0f},
        {"regionMergeRatio", 0.9f},
        {"rampReach", 8.0f},
        {"influenceWeightGround", 0.7f},
        {"influenceWeightCWalk", 0.1f},
        {"influenceWeightAir", 0.2f},
    };
    EXPECT_EQ(configuration.floatConstants, floats);
    EXPECT_TRUE(configuration.intConstants.empty());
    EXPECT_TRUE(configuration.stringConstants.empty());
    EXPECT_TRUE(configuration.footprints.empty());
    EXPECT_TRUE(configuration.toAnalyze.empty());
    EXPECT_TRUE(configuration.outputPath.empty());
}

TEST(SetDefaults, StoresCopiedAndHexColours) {
    buildKnownVocabulary();
    Configuration configuration;
    setDefaults(configuration);
    EXPECT_EQ(configuration.colors.size(), 38u);
    const std::map<std::string, Color> samples = {
        {"footerTxtFg", {1, 1, 1}},
        {"footerTxtBg", {0, 0, 0}},
        {"watchTowerRadius", {1, 1, 1}},
        {"baseClass-natural", {0.7f, 1, 0.7f}},
        {"terrainElev2", {0.45f, 0.45f, 0.45f}},
        {"terrainElev4", {0.9f, 0.8f, 0.5f}},
        {"opennessLow", {0.9098f, 0.3922f, 0.0980f}},
        {"opennessMid1", {0.6078f, 0.8824f, 0.4392f}},
        {"opennessMid2", {0.5137f, 0.5843f, 0.9765f}},
        {"opennessHigh", {1.0f, 0.6902f, 0.7529f}},
    };
    for (const auto& [name, color] : samples) {
        ASSERT_TRUE(configuration.colors.count(name)) << name;
        EXPECT_TRUE(sameColor(configuration.colors.at(name), color)) << name;
    }
    EXPECT_EQ(configuration.floatConstants.count("watchTowerRadius"), 0u);
}

TEST(ColorFromHex, ConvertsPairsOfEitherCase) {
    const std::vector<std::pair<std::string, Color>> cases = {
        {"ffb0c0", {1.0f, 0.6902f, 0.7529f}},
        {"FFB0C0", {1.0f, 0.6902f, 0.7529f}},
        {"000000", {0, 0, 0}},
        {"ff00ff", {1, 0, 1}},
        {"e86419", {0.9098f, 0.3922f, 0.0980f}},
        {"808080trailing", {128.0f / 255, 128.0f / 255, 128.0f / 255}},
    };
    for (const auto& [text, color] : cases)
        EXPECT_TRUE(sameColor(colorFromHex(text), color)) << text;
}

TEST(ColorFromHexDeathTest, EndsTheProgramAtANonHexDigit) {
    EXPECT_EXIT(colorFromHex("12g456"), testing::ExitedWithCode(255),
                "ERROR: 'g' is not a hex digit\\.\nThis may be a fault");
    // A short text fails at its first missing character instead of reading beyond it.
    EXPECT_EXIT(colorFromHex("1234"), testing::ExitedWithCode(255), "ERROR: '");
}

TEST(GetFloatConstant, FallsBackToTheDefaults) {
    GlobalConfigurationsGuard globals;
    EXPECT_EQ(getFloatConstant("chokeDetectionThreshold"), 12.0f);
    EXPECT_EQ(getFloatConstant("spaceInMainChokeRadius"), 8.0f);
}

TEST(GetFloatConstant, ReportsAMissingNameEveryTimeAndChangesNothing) {
    GlobalConfigurationsGuard globals;
    const std::size_t defaultsBefore = defaultConfiguration.floatConstants.size();
    const std::string expected =
        std::string("ERROR: No internal entry for float constant nosuch.\n") +
        std::string(errorFooter());
    for (int call = 0; call < 2; ++call) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(getFloatConstant("nosuch"), 0.0f);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    }
    EXPECT_EQ(defaultConfiguration.floatConstants.size(), defaultsBefore);
    EXPECT_TRUE(fileConfiguration.floatConstants.empty());
}

class FileConstants : public SettingsFilesTest {
  protected:
    GlobalConfigurationsGuard globals;
};

TEST_F(FileConstants, OverrideTheDefaultsOneByOne) {
    writeFile("constants.txt", "float defaultMineralAmount = 1000\nfloat myOwnConstant = 3.5\n");
    EXPECT_EQ(load(fileConfiguration), "");
    EXPECT_EQ(getFloatConstant("defaultMineralAmount"), 1000.0f);
    EXPECT_EQ(getFloatConstant("defaultGeyserAmount"), 2500.0f);
    EXPECT_EQ(getFloatConstant("myOwnConstant"), 3.5f);
}

TEST_F(FileConstants, LeaveEverythingEmptyAndQuietWithoutSettingsFiles) {
    EXPECT_EQ(load(fileConfiguration), "");
    EXPECT_TRUE(fileConfiguration.locales.empty());
    EXPECT_TRUE(fileConfiguration.floatConstants.empty());
    EXPECT_TRUE(fileConfiguration.colors.empty());
    EXPECT_TRUE(fileConfiguration.outputs.empty());
    EXPECT_FALSE(fileConfiguration.hasOutputSettings);
    EXPECT_EQ(getFloatConstant("chokeDetectionAgreement"), 7.0f);
}

}  // namespace
