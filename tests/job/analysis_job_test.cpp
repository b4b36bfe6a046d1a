// The job from a path to published results, on the worker thread as the window runs it.
#include "job/analysis_job.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/summary_figures.h"
#include "model/analysis_results.h"
#include "model/map_analysis.h"
#include "support/map_builder.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Runs jobs through the same start and wait calls for all tests and ends the analysis after each
// test. The tests read the results from the global published store.
class AnalysisJobTest : public testing::Test {
  protected:
    // Runs once, before the first test of the suite; the jobs of all the tests share these
    // settings.
    static void SetUpTestSuite() { startUpSettings(); }
    void TearDown() override { shutDownAnalysis(); }

    // Returns only when the job is over. The job runs on the worker thread, so reading the
    // published results before the wait would race with it.
    static void runJob(const std::string& path) {
        startAnalysis(path.c_str());
        waitForAnalysis();
    }
};

TEST_F(AnalysisJobTest, ARefusedPathBeforeAnyMapPublishesAnEmptyStoreAndTheReason) {
    // The path has both faults, a missing file and an extension that is no map's. The reason
    // expected below shows that the missing file is the one reported.
    runJob("/nowhere/map.sc2map.txt");
    EXPECT_TRUE(loadingStarted);
    EXPECT_TRUE(resultsReady.load());
    EXPECT_EQ(published.analysisResults.currentMap, nullptr);
    EXPECT_EQ(published.mapSummary.playableWidth, 0);
    EXPECT_EQ(published.mapSummary.failedFileName, "map.sc2map.txt");
    EXPECT_EQ(published.mapSummary.failureReason,
              "Could not open map map.sc2map.txt: no such file");
}

TEST_F(AnalysisJobTest, AFailedLoadLeavesNoMapAndNothingPointingIntoIt) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    runJob(realMapPath("LeyLinesAIE"));
    // Without a map published first, the null and empty checks below would prove nothing about
    // clearing.
    ASSERT_NE(published.analysisResults.currentMap, nullptr);

    runJob("/nowhere/Missing.SC2Map");
    EXPECT_TRUE(resultsReady.load());
    EXPECT_EQ(published.analysisResults.currentMap, nullptr);
    // These are plain pointers into the map's own arrays. Once the map is released they would
    // dangle, so they have to be cleared along with it, and so does the summary's copy of the
    // cliff levels pointer.
    EXPECT_EQ(published.analysisResults.pathing, nullptr);
    EXPECT_EQ(published.analysisResults.cliffLevels, nullptr);
    EXPECT_TRUE(published.analysisResults.bases.empty());
    EXPECT_TRUE(published.analysisResults.startLocations.empty());
    EXPECT_EQ(published.mapSummary.cliffLevels, nullptr);
    EXPECT_EQ(published.mapSummary.playableWidth, 0);
}

// One way for a load to fail. For a case without parts, reason is only the end of the expected
// message; for the others it is the whole message.
struct FailedLoadCase {
    const char* description;
    std::optional<TestMapParts> parts;  // none: no file at all
    std::string reason;
};

// The notice names the file and says why, in the words of the message that ended
// the load, not of a warning met on the way (the archive's name is in use already).
TEST_F(AnalysisJobTest, AFailedLoadLeavesTheFileNameAndTheReasonInTheSummary) {
    // Both maps start from the same sound flat map and differ from it in MapInfo only, so the
    // reason can come from nothing else.
    TestMapParts junkInfo = makeFlatMapParts(8, 8, 1, "");
    junkInfo.mapInfo = bytesOf("junk");
    TestMapParts noInfo = makeFlatMapParts(8, 8, 1, "");
    noInfo.mapInfo.reset();
    const std::vector<FailedLoadCase> cases = {
        {"no file", std::nullopt, "no such file"},
        {"a MapInfo too short", junkInfo, "MapInfo is invalid."},
        {"no MapInfo: the load's last line says so", noInfo, "No MapInfo file."},
    };
    const std::string directory = makeTempDirectory("failed-load");
    const std::string path = directory + "/Broken.SC2Map";
    for (const FailedLoadCase& failure : cases) {
        SCOPED_TRACE(failure.description);
        // The cases share one path, so the archive of the case before has to go first. Removing a
        // file that is not there only returns an error, which is ignored.
        std::remove(path.c_str());
        if (failure.parts) {
            ASSERT_TRUE(writeTestMap(path, *failure.parts));
        }
        runJob(path);
        EXPECT_TRUE(resultsReady.load());
        EXPECT_EQ(published.analysisResults.currentMap, nullptr);
        EXPECT_EQ(published.mapSummary.failedFileName, "Broken.SC2Map");
        // Only the missing file's message has the opening with the file name: "Could not open map
        // Broken.SC2Map: no such file". The messages about MapInfo stand alone.
        const std::string reason =
            failure.parts ? failure.reason : "Could not open map Broken.SC2Map: " + failure.reason;
        EXPECT_EQ(published.mapSummary.failureReason, reason);
        EXPECT_EQ(published.mapSummary.mapName, "");
    }
    std::remove(path.c_str());
}

TEST_F(AnalysisJobTest, ALoadedMapAfterAFailureCarriesNoFailure) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    runJob("/nowhere/Missing.SC2Map");
    // Makes sure there is a failure to clear; otherwise the empty strings below could have been
    // empty from the start.
    ASSERT_FALSE(published.mapSummary.failureReason.empty());
    runJob(realMapPath("LeyLinesAIE"));
    EXPECT_EQ(published.mapSummary.failedFileName, "");
    EXPECT_EQ(published.mapSummary.failureReason, "");
}

TEST_F(AnalysisJobTest, ALadderMapIsPublishedWithItsSummaryAndPairs) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    runJob(realMapPath("LeyLinesAIE"));
    const MapAnalysis* map = published.analysisResults.currentMap.get();
    ASSERT_NE(map, nullptr);
    // Compares addresses, not contents: the published pathing is a view of the map's own array and
    // lives only as long as the map does.
    EXPECT_EQ(published.analysisResults.pathing, map->pathing.data());
    EXPECT_EQ(published.analysisResults.bases.size(), map->bases.size());
    EXPECT_EQ(published.analysisResults.startLocations.size(), map->startLocations.size());
    EXPECT_EQ(published.mapSummary.playableWidth, map->playableWidth);
    EXPECT_EQ(published.mapSummary.mapName, map->mapName);
    EXPECT_EQ(published.mapSummary.averageOpenness, map->averageOpenness);
    // The map has two start locations, so there is just one pair of mains.
    EXPECT_EQ(pairCount(map->figures, kMainKind), 1);
}

// A path that is no map is refused where the user looks, in the window's notice too,
// and nothing of the earlier map stays published.
TEST_F(AnalysisJobTest, ARefusedPathAfterAMapShowsTheRefusalInstead) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    runJob(realMapPath("MagannathaAIE"));
    ASSERT_NE(published.analysisResults.currentMap.get(), nullptr);
    const std::string directory = makeTempDirectory("refused-path");
    const std::string readme = directory + "/readme.txt";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the job looks at it.
    std::ofstream(readme) << "not a map\n";

    runJob(readme);
    EXPECT_EQ(published.analysisResults.currentMap.get(), nullptr);
    EXPECT_TRUE(published.analysisResults.bases.empty());
    EXPECT_EQ(published.mapSummary.mapName, "");
    EXPECT_EQ(published.mapSummary.failedFileName, "readme.txt");
    // Here the file exists, so the refusal is about the extension and names the one it found. A
    // missing file with the same extension gets "no such file" instead.
    EXPECT_EQ(published.mapSummary.failureReason,
              "Could not open map readme.txt: not a map file (extension .txt; a map is a .SC2Map "
              "or .s2ma file)");
    std::filesystem::remove_all(directory);
}

// Linux keeps the case a name was given: a map is a map in any letter case.
TEST_F(AnalysisJobTest, AMapWhoseExtensionIsInOtherLetterCaseLoads) {
    const std::string directory = makeTempDirectory("extension-case");
    const TestMapParts parts = makeFlatMapParts(8, 8, 1, "", "Lower Case");
    // The names cover both map extensions, .SC2Map and .s2ma, in lower, upper and mixed case.
    for (const char* name : {"lower.sc2map", "UPPER.S2MA", "Mixed.sC2mAP"}) {
        SCOPED_TRACE(name);
        const std::string path = directory + "/" + name;
        ASSERT_TRUE(writeTestMap(path, parts));
        runJob(path);
        // An assertion that ends the test, as the next line reads through the pointer.
        ASSERT_NE(published.analysisResults.currentMap, nullptr);
        // The extension is matched without regard to case, but the file name is kept as it was
        // given.
        EXPECT_EQ(published.analysisResults.currentMap->mapFileName, name);
        EXPECT_EQ(published.mapSummary.mapName, "Lower Case");
        EXPECT_EQ(published.mapSummary.playableWidth, 8);
        std::remove(path.c_str());
    }
}

TEST_F(AnalysisJobTest, ADropDuringARunningJobWaitsForIt) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    startAnalysis(realMapPath("PersephoneAIE").c_str());
    // Started with no wait in between, while the first job may still be running. A single wait
    // then covers both.
    startAnalysis(realMapPath("LeyLinesAIE").c_str());
    waitForAnalysis();
    ASSERT_NE(published.analysisResults.currentMap, nullptr);
    // The last map asked for is the one published. The base name is the file name without its
    // extension.
    EXPECT_EQ(published.analysisResults.currentMap->mapBaseName, "LeyLinesAIE");
    // The map and the pointer into it must come from the same job; a pointer left from the first
    // would refer to the wrong map.
    EXPECT_EQ(published.analysisResults.pathing,
              published.analysisResults.currentMap->pathing.data());
}

}  // namespace
