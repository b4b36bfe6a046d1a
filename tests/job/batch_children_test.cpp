// The child process rules: each map runs in a process of its own, so a map whose
// child crashes, hits a fatal condition or hangs is reported with its reason and
// the others are analysed. The misbehaviour is brought in through the picture
// step, which runs in the child after the analysis, chosen by the map's name.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "job/batch_child.h"
#include "job/batch_run.h"
#include "model/log.h"
#include "model/map_analysis.h"
#include "support/batch_files.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

bool misbehave(MapAnalysis& map, const std::set<std::string>&, const std::string&,
               std::string& reason) {
    if (map.mapName == "Crash") std::abort();
    if (map.mapName == "Fatal") fatalError("The map broke an invariant.\n");
    if (map.mapName == "Hang") sleep(120);
    reason.clear();
    return true;
}

class BatchChildren : public testing::Test {
  protected:
    void SetUp() override {
        useRepositorySettings();
        saved = fileConfiguration.outputs;
        savedPath = fileConfiguration.outputPath;
        directory = makeTempDirectory("children");
        fileConfiguration.outputPath = directory + "/out";
        fileConfiguration.outputs = {"writeCSVaggr", "renderTerrain"};
        fileConfiguration.hasOutputSettings = true;
    }
    void TearDown() override {
        fileConfiguration.outputs = saved;
        fileConfiguration.outputPath = savedPath;
        fs::remove_all(directory);
    }

    std::set<std::string> saved;
    std::string savedPath;
    std::string directory;
};

TEST_F(BatchChildren, ACrashAFatalConditionAndAHangAreReportedAndTheRestAnalysed) {
    const std::vector<std::string> names = {"First", "Crash", "Fatal", "Hang", "Last"};
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < names.size(); ++i) {
        paths.push_back(directory + "/m" + std::to_string(i) + ".SC2Map");
        ASSERT_TRUE(writeTwoPlayerMap(paths.back(), names[i]));
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runBatch(BatchRequest{paths, 3, 2.0}, misbehave);
    const std::string output = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    const std::vector<std::string> expected = {
        R"(\] First  ok  \d+\.\d\d s)",
        R"(\] m1\.SC2Map  failed: crashed \(signal 6, Aborted\)  )",
        R"(\] m2\.SC2Map  failed: ended with exit status 255: The map broke an invariant\.  )",
        R"(\] m3\.SC2Map  failed: ran past the time limit of 2 s  )",
        R"(\] Last  ok  )",
        R"(Batch done: 2 of 5 maps analysed, 3 failed)"};
    for (const std::string& line : expected) {
        EXPECT_TRUE(std::regex_search(output, std::regex(line))) << line << "\n" << output;
    }
    const std::vector<std::string> rows = textLines(contentsOf(directory + "/out/aggregate.csv"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_TRUE(std::regex_search(rows[1], std::regex("^First,.*,First,48,40,.*,ok$")));
    // The reason holds a comma, so the field is quoted.
    EXPECT_TRUE(std::regex_search(rows[2], std::regex(",\"failed: crashed \\(signal 6, Aborted\\)\"$")))
        << rows[2];
    EXPECT_TRUE(std::regex_search(rows[3], std::regex(",failed: ended with exit status 255: ")));
    EXPECT_TRUE(std::regex_search(rows[4], std::regex(",failed: ran past the time limit of 2 s$")));
    EXPECT_TRUE(std::regex_search(rows[5], std::regex("^Last,.*,ok$")));
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory + "/out"))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Nothing of the failed maps is left, not even their work folders.
    EXPECT_EQ(left, (std::vector<std::string>{"First", "Last", "aggregate.csv"}));
}

// A child's result reaches the parent byte for byte, or not at all.
TEST(ChildResult, ComesThroughWholeWithAnyBytesOrIsRefused) {
    ChildResult sent;
    sent.analysed = true;
    sent.mapName = "Caf\xe9 9:1, \"x\"\n";  // Latin-1, not UTF-8
    sent.fileSafeName = "Caf\xe9" "9:1,";
    sent.aggregateRow = {sent.mapName, "", "12,5", std::string(1, '\0')};
    const std::string text = childResultText(sent);
    ChildResult received;
    ASSERT_TRUE(parseChildResult(text, received));
    EXPECT_TRUE(received.analysed);
    EXPECT_EQ(received.mapName, sent.mapName);
    EXPECT_EQ(received.fileSafeName, sent.fileSafeName);
    EXPECT_EQ(received.aggregateRow, sent.aggregateRow);
    for (const std::string& broken :
         {std::string(), text.substr(0, text.size() - 1), text.substr(0, text.size() / 2),
          text + "x", std::string("9999999999:x,")}) {
        ChildResult refused;
        EXPECT_FALSE(parseChildResult(broken, refused)) << broken;
    }
}

// Stopped by SIGTERM, the batch ends its children and leaves no work folder.
TEST_F(BatchChildren, AStoppedBatchEndsItsChildrenAndCleansUp) {
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        paths.push_back(directory + "/h" + std::to_string(i) + ".SC2Map");
        ASSERT_TRUE(writeTwoPlayerMap(paths.back(), "Hang"));
    }
    const pid_t batch = fork();
    ASSERT_GE(batch, 0);
    if (batch == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::_Exit(runBatch(BatchRequest{paths, 3, 60.0}, misbehave));
    }
    // Long enough for the children to be analysing, far short of their end.
    sleep(1);
    kill(batch, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(batch, &status, 0), batch);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory + "/out"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"aggregate.csv"}));
}

}  // namespace
