/*
 * Pins the built-in settings and the ways they are reached: the lists of known names, the defaults
 * that setDefaults fills in, the hex colour conversion and getFloatConstant. The last two tests
 * call load to show the two layers. load stores just what the files say, and getFloatConstant
 * looks in those settings first and then in builtInDefaults, so a Configuration without files
 * still gives usable values.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/log.h"
#include "settings_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// The names as users' output.txt files spell them: spelled out here, not taken from
// the table, so that renaming a constant's text fails here.
TEST(Vocabulary, ListsThirteenLocalesAndThirteenOutputs) {
    // A vector, so the order of the locales is pinned as well; the outputs below are a set, where
    // order has no meaning.
    const std::vector<std::string> locales = {"enUS", "enGB", "deDE", "frFR", "ruRU",
                                              "itIT", "esMX", "esES", "plPL", "ptBR",
                                              "koKR", "zhCN", "zhTW"};
    EXPECT_EQ(knownLocales(), locales);
    const std::set<std::string> outputs = {
        "renderTerrain",          "renderPathing",   "renderBases",
        "renderOpenness",         "renderShortest",  "renderInfluence",
        "renderInfluenceHeatMap", "renderStructure", "renderSummary",
        "writeCSVpermap",         "writeCSVaggr",    "writeJSONpermap",
        "writeGridsPerMap",       "writeChecksCSV"};
    EXPECT_EQ(knownOutputs(), outputs);
    // Compares addresses, not contents: both calls must hand out one and the same object.
    EXPECT_EQ(&knownLocales(), &knownLocales()) << "built once";
}

TEST(BuiltInDefaults, AreWhatSetDefaultsFills) {
    Configuration filled;
    setDefaults(filled);
    const Configuration& defaults = builtInDefaults();
    EXPECT_EQ(defaults.locales, filled.locales);
    EXPECT_EQ(defaults.outputs, filled.outputs);
    EXPECT_EQ(defaults.floatConstants, filled.floatConstants);
    // Just the number of colours is compared here; StoresCopiedAndHexColours samples their values.
    EXPECT_EQ(defaults.colors.size(), filled.colors.size());
    EXPECT_EQ(&defaults, &builtInDefaults()) << "built once";
}

TEST(SetDefaults, FillsEveryBuiltInSetting) {
    Configuration configuration;
    setDefaults(configuration);
    EXPECT_EQ(configuration.locales, knownLocales());
    EXPECT_TRUE(configuration.hasOutputSettings);
    // A subset of knownOutputs: the other known names must stay off by default.
    const std::set<std::string> enabled = {"renderShortest", "renderSummary", "writeCSVpermap",
                                           "writeCSVaggr"};
    EXPECT_EQ(configuration.outputs, enabled);
    // The whole map is compared, so a default that is added, removed or changed must be changed
    // here too.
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
        {"checkSymmetryShift", 1.0f},
        {"checkSymmetryClusterCells", 8.0f},
        {"checkMapSideMax", 160.0f},
        {"checkCliffLevelsMax", 5.0f},
        {"checkBasesPerPlayerMin", 6.0f},
        {"checkRushMinSeconds", 38.0f},
        {"checkMainMinCells", 600.0f},
        {"checkMainSizeSpread", 0.1f},
        {"checkSiegeRange", 13.0f},
        {"checkSiegeHigherCellsMax", 0.0f},
        {"checkCliffEntriesMax", 1.0f},
        {"checkMineralNearMin", 6.0f},
        {"checkMineralNearMax", 7.0f},
        {"checkGeyserMin", 7.0f},
        {"checkGeyserMax", 8.5f},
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
    Configuration configuration;
    setDefaults(configuration);
    EXPECT_EQ(configuration.colors.size(), 38u);
    // opennessLow has the value of e86419: 0xe8 is 232, and 232 / 255 is 0.9098 to four places,
    // near enough for sameColor.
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
    // Colours and float constants live in separate tables; this colour name must not turn up among
    // the floats.
    EXPECT_EQ(configuration.floatConstants.count("watchTowerRadius"), 0u);
}

// Two digits make a component, divided by 255: 80 is 128, giving 128 / 255. Reading stops after
// six digits, so `808080trailing` is accepted.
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

// EXPECT_EXIT runs the call in a child process, so the exit does not end the test program, and
// matches the pattern against the child's error output. The status must be 255.
TEST(ColorFromHexDeathTest, EndsTheProgramAtANonHexDigit) {
    EXPECT_EXIT(colorFromHex("12g456"), testing::ExitedWithCode(255),
                "ERROR: 'g' is not a hex digit\\.\nThis may be a fault");
    // A short text fails at its first missing character instead of reading beyond it.
    EXPECT_EXIT(colorFromHex("1234"), testing::ExitedWithCode(255), "ERROR: '");
}

// `settings` is empty, so the values can come from the built-in table alone.
TEST(GetFloatConstant, FallsBackToTheDefaults) {
    Configuration settings;
    EXPECT_EQ(getFloatConstant(settings, "chokeDetectionThreshold"), 12.0f);
    EXPECT_EQ(getFloatConstant(settings, "spaceInMainChokeRadius"), 8.0f);
}

TEST(GetFloatConstant, ReportsAMissingNameEveryTimeAndChangesNothing) {
    Configuration settings;
    // Taken before the calls to show that a failed lookup inserts nothing, as operator[] on a map
    // would do.
    const std::size_t defaultsBefore = builtInDefaults().floatConstants.size();
    const std::string expected =
        std::string("ERROR: No internal entry for float constant nosuch.\n") +
        std::string(errorFooter());
    // Two calls, because an entry stored by the first would silence the second.
    for (int call = 0; call < 2; ++call) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(getFloatConstant(settings, "nosuch"), 0.0f);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    }
    EXPECT_EQ(builtInDefaults().floatConstants.size(), defaultsBefore);
    EXPECT_TRUE(settings.floatConstants.empty());
}

class FileConstants : public SettingsFilesTest {
  protected:
    // googletest builds a new fixture object for each test, so this starts empty in each.
    Configuration settings;
};

// A name without a default is accepted without a warning and can be read back; the geyser amount,
// absent from the file, still comes from the defaults.
TEST_F(FileConstants, OverrideTheDefaultsOneByOne) {
    writeFile("constants.txt", "float defaultMineralAmount = 1000\nfloat myOwnConstant = 3.5\n");
    EXPECT_EQ(load(settings), "");
    EXPECT_EQ(getFloatConstant(settings, "defaultMineralAmount"), 1000.0f);
    EXPECT_EQ(getFloatConstant(settings, "defaultGeyserAmount"), 2500.0f);
    EXPECT_EQ(getFloatConstant(settings, "myOwnConstant"), 3.5f);
}

TEST_F(FileConstants, LeaveEverythingEmptyAndQuietWithoutSettingsFiles) {
    EXPECT_EQ(load(settings), "");
    EXPECT_TRUE(settings.locales.empty());
    EXPECT_TRUE(settings.floatConstants.empty());
    EXPECT_TRUE(settings.colors.empty());
    EXPECT_TRUE(settings.outputs.empty());
    EXPECT_FALSE(settings.hasOutputSettings);
    // Nothing is stored after the load, so 7 comes from the defaults at the moment of reading.
    EXPECT_EQ(getFloatConstant(settings, "chokeDetectionAgreement"), 7.0f);
}

}  // namespace
