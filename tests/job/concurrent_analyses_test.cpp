// The entry point called from several threads at once gives each call what it gives
// alone: the frame, the settings and the stamping queue belong to each map. Two maps
// of different sizes and player counts, and one map under two settings folders, run
// side by side for several rounds. Also run under ThreadSanitizer (test_workers).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "job/analyse_map.h"
#include "job/analysis_json.h"
#include "model/log.h"
#include "model/map_figures.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Everything a caller can read of one analysis: every figure (the JSON holds them
// all) and the grids behind them.
struct Outcome {
    std::string failure;  // empty when the map was analysed
    std::string figures;
    std::vector<std::uint8_t> pathing;
    std::vector<std::uint8_t> cliffLevels;
    std::vector<float> openness;
    std::vector<int> regionOfCell;
    std::vector<int> rampOfCell;
};

struct Job {
    std::string path;
    AnalysisSettings settings;
};

Outcome analysed(const Job& job) {
    const QuietProgress quiet;  // this thread's progress lines stay off the test's output
    AnalysedMap result = analyseMap(job.path, job.settings, FileDigest::Take);
    Outcome outcome;
    if (!result.map) {
        outcome.failure = result.failureReason;
        return outcome;
    }
    const MapAnalysis& map = *result.map;
    outcome.figures = analysisJsonText(map.figures);
    outcome.pathing = map.pathing;
    outcome.cliffLevels = map.cliffLevels;
    outcome.openness = map.openness;
    outcome.regionOfCell = map.structure.regionOfCell;
    outcome.rampOfCell = map.structure.rampOfCell;
    return outcome;
}

void expectSame(const Outcome& alone, const Outcome& together) {
    EXPECT_EQ(together.failure, alone.failure);
    EXPECT_EQ(together.figures, alone.figures);
    EXPECT_EQ(together.pathing, alone.pathing);
    EXPECT_EQ(together.cliffLevels, alone.cliffLevels);
    EXPECT_EQ(together.openness, alone.openness);
    EXPECT_EQ(together.regionOfCell, alone.regionOfCell);
    EXPECT_EQ(together.rampOfCell, alone.rampOfCell);
}

constexpr int kRounds = 3;

// Each job alone, one after the other, then all of them at once in threads of their
// own, kRounds times: every result the same as the job's own alone.
void expectTheSameAtOnce(const std::vector<Job>& jobs) {
    std::vector<Outcome> alone;
    for (const Job& job : jobs) alone.push_back(analysed(job));
    // Each either analysed or said why not.
    for (const Outcome& outcome : alone)
        ASSERT_NE(outcome.failure.empty(), outcome.figures.empty());
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Outcome> together(jobs.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            threads.emplace_back([&, i] { together[i] = analysed(jobs[i]); });
        }
        for (std::thread& thread : threads) thread.join();
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            SCOPED_TRACE("round " + std::to_string(round) + ", " + jobs[i].path + " with " +
                         jobs[i].settings.folder);
            expectSame(alone[i], together[i]);
        }
    }
}

std::string repositoryData() { return sourceDirectory() + "/data"; }

// Beside the maps, a file that is no map archive: its load fails, and each thread's
// reason is its own load's.
class ConcurrentAnalyses : public testing::Test {
  protected:
    void SetUp() override {
        folder = makeTempDirectory("concurrent");
        std::ofstream(folder + "/Broken.SC2Map") << "no archive here";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

TEST_F(ConcurrentAnalyses, TwoMapsAndAFailingLoadAtOnceGiveWhatEachGivesAlone) {
    // Two players on 200 x 184 cells; four players on a map of the first editor, whose
    // playable area starts elsewhere and whose objects come from other packages.
    const std::vector<Job> jobs = {
        {realMapPath("LeyLinesAIE"), {repositoryData()}},
        {eraMapsDirectory() + "/Metalopolis.SC2Map", {repositoryData()}},
        {folder + "/Broken.SC2Map", {repositoryData()}},
    };
    for (const Job& job : jobs) {
        if (!std::filesystem::exists(job.path)) GTEST_SKIP() << "no map " << job.path;
    }
    ASSERT_EQ(analysed(jobs[2]).failure,
              "Could not open map Broken.SC2Map: not a map archive (no archive header)");
    expectTheSameAtOnce(jobs);
}

// A settings folder whose constants move the resources' amounts and the regions.
class OtherSettings : public testing::Test {
  protected:
    void SetUp() override {
        folder = makeTempDirectory("other-settings");
        std::ofstream constants(folder + "/constants.txt");
        constants << "float defaultMineralAmount = 1000\nfloat regionMergeCells = 200\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

TEST_F(OtherSettings, OneMapUnderTwoSettingsFoldersAtOnceGivesWhatEachGivesAlone) {
    const std::string path = realMapPath("LeyLinesAIE");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no map " << path;
    const std::vector<Job> jobs = {{path, {repositoryData()}}, {path, {folder}}};
    // The settings must tell apart what they give, or running them at once shows nothing.
    const Outcome shipped = analysed(jobs[0]);
    const Outcome other = analysed(jobs[1]);
    ASSERT_NE(shipped.figures, other.figures);
    ASSERT_NE(shipped.regionOfCell, other.regionOfCell);
    expectTheSameAtOnce(jobs);
}

}  // namespace
