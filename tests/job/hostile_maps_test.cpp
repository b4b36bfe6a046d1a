// The program on crafted and damaged map files: the headless analysis of each ends
// normally, with status 0 or 1 and the expected message, well under 2 GB and 30 s.
#include "support/hostile_maps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

constexpr double kMaxSeconds = 30.0;
constexpr long kMaxKilobytes = 2L * 1024 * 1024;
constexpr std::size_t kMaxOutputBytes = 64 * 1024;

struct ProgramRun {
    bool exitedNormally = false;
    int exitStatus = -1;
    std::string output;  // standard output and error together
    double seconds = 0;
    long maxKilobytes = 0;  // the largest resident size of the program or its reader
};

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// mapvane --analyze path, run in directory (its settings folder: the log must not be
// named like a settings file); its children's usage counts in its own.
ProgramRun analyze(const std::string& directory, const std::string& path) {
    const std::string outputPath = directory + "/analysis.log";
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || chdir(directory.c_str()) != 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execl(MAPVANE_PROGRAM, MAPVANE_PROGRAM, "--analyze", path.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitedNormally = WIFEXITED(status);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxKilobytes = usage.ru_maxrss;
    run.output = readWhole(outputPath);
    return run;
}

class HostileMapFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        directory = makeTempDirectory("hostile");
        std::ofstream(directory + "/footprints.txt") << hostileFootprints();
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    void expectEachEndsAsExpected(const std::vector<HostileMap>& maps) {
        ASSERT_TRUE(writeHostileMaps(maps, directory));
        for (const HostileMap& map : maps) {
            const ProgramRun run = analyze(directory, directory + "/" + map.name + ".SC2Map");
            std::printf("%-22s status %d  %6.2f s  %7ld KB  %8zu bytes said\n", map.name.c_str(),
                        run.exitStatus, run.seconds, run.maxKilobytes, run.output.size());
            EXPECT_TRUE(run.exitedNormally) << map.name << "\n" << run.output;
            EXPECT_EQ(run.exitStatus, map.exitStatus) << map.name << "\n" << run.output;
            EXPECT_NE(run.output.find(map.message + "\n"), std::string::npos) << map.name << "\n"
                                                                              << run.output;
            // The report's totals of old: a float beyond every integer, converted.
            EXPECT_EQ(run.output.find("-9223372036854775808"), std::string::npos) << map.name;
            EXPECT_LT(run.seconds, kMaxSeconds) << map.name;
            EXPECT_LT(run.maxKilobytes, kMaxKilobytes) << map.name;
            // Nothing floods the log: one case wrote 926 MB of one error once.
            EXPECT_LT(run.output.size(), kMaxOutputBytes) << map.name;
        }
    }

    std::string directory;
};

TEST_F(HostileMapFiles, CraftedArchiveHeadersFailTheLoadAndNothingElse) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    expectEachEndsAsExpected(hostileArchives());
}

TEST_F(HostileMapFiles, HostileContentsAreReportedAndTheAnalysisGoesOn) {
    expectEachEndsAsExpected(hostileContents());
}

// The resource amounts refused above leave the default amount in the report: what the
// game's data starts a mineral field of today's game with.
TEST_F(HostileMapFiles, ARefusedAmountCountsAsTheDefault) {
    std::vector<HostileMap> maps = hostileContents();
    maps.erase(std::remove_if(maps.begin(), maps.end(),
                              [](const HostileMap& map) { return map.name != "AmountInf"; }),
               maps.end());
    ASSERT_EQ(maps.size(), 1u);
    ASSERT_TRUE(writeHostileMaps(maps, directory));
    const ProgramRun run = analyze(directory, directory + "/AmountInf.SC2Map");
    EXPECT_NE(run.output.find(" 1800 M "), std::string::npos) << run.output;
}

}  // namespace
