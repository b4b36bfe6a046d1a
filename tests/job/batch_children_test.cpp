// The child process rules: each map runs in a process of its own, so a map whose
// child crashes, hits a fatal condition or hangs is reported with its reason and
// the others are analysed. The misbehaviour is brought in through the picture
// step, which runs in the child after the analysis, chosen by the map's name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "config/output_options.h"
#include "job/batch_child.h"
#include "job/batch_run.h"
#include "model/analysis_results.h"
#include "model/log.h"
#include "model/map_analysis.h"
#include "support/batch_files.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace fs = std::filesystem;

namespace {

// The files a child leaves in its work folder once it hangs, or once its pictures
// are drawn: the tests wait for these, not for a time.
constexpr const char* kHangingMark = "hanging";
constexpr const char* kDrawnMark = "drawn";
// The process id of the worker that drew a map's pictures.
constexpr const char* kWorkerMark = "worker";

// A file of one line in the folder open at the descriptor.
void leaveMark(int folder, const char* name) {
    const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = write(fd, "\n", 1);
    close(fd);
}

bool misbehave(AnalysisResults& results, const std::set<std::string>&, int folder,
               std::string& reason) {
    const MapAnalysis& map = *results.currentMap;
    if (map.mapName.rfind("Crash", 0) == 0) std::abort();
    if (map.mapName == "Fatal") fatalError("The map broke an invariant.\n");
    if (map.mapName.rfind("Hang", 0) == 0) {
        leaveMark(folder, kHangingMark);
        sleep(120);
    }
    leaveMark(folder, kDrawnMark);
    const std::string worker = std::to_string(getpid());
    const int fd = openat(folder, kWorkerMark, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = write(fd, worker.data(), worker.size());
        close(fd);
    }
    reason.clear();
    return true;
}

class BatchChildren : public testing::Test {
  protected:
    void SetUp() override {
        directory = makeTempDirectory("children");
        outputSettings->outputPath = directory + "/out";
        outputSettings->outputs = {kWriteCsvAggregate, kRenderTerrain};
        outputSettings->hasOutputSettings = true;
    }
    void TearDown() override { fs::remove_all(directory); }

    // The maps, written as m0.SC2Map, m1.SC2Map, ... with these names.
    std::vector<std::string> writeMaps(const std::vector<std::string>& names) const {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < names.size(); ++i) {
            paths.push_back(directory + "/m" + std::to_string(i) + ".SC2Map");
            EXPECT_TRUE(writeTwoPlayerMap(paths.back(), names[i]));
        }
        return paths;
    }

    // A batch in a process of its own, its streams into directory/batch.out and .err.
    pid_t startBatch(const std::vector<std::string>& paths, int jobs, double timeout) const {
        const pid_t batch = fork();
        if (batch == 0) {
            std::freopen((directory + "/batch.out").c_str(), "w", stdout);
            std::freopen((directory + "/batch.err").c_str(), "w", stderr);
            const int status =
                runBatch(BatchRequest{paths, jobs, timeout, outputSettings}, misbehave);
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(status);
        }
        return batch;
    }

    std::vector<std::string> outputEntries() const {
        std::vector<std::string> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory + "/out"))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        return left;
    }

    // How many work folders of the output folder hold the mark.
    std::size_t marked(const char* mark) const {
        std::size_t count = 0;
        if (!fs::exists(directory + "/out")) return 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory + "/out")) {
            if (fs::exists(entry.path() / mark)) ++count;
        }
        return count;
    }
    std::size_t hangingChildren() const { return marked(kHangingMark); }

    std::shared_ptr<Configuration> outputSettings = std::make_shared<Configuration>();
    std::string directory;
};

int exitStatusOf(pid_t process) {
    int status = 0;
    if (waitpid(process, &status, 0) != process || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The children of a process, ended ones not yet reaped included.
std::vector<pid_t> childrenOf(pid_t process) {
    const std::string id = std::to_string(process);
    std::ifstream children("/proc/" + id + "/task/" + id + "/children");
    std::vector<pid_t> found;
    for (pid_t child = 0; children >> child;) found.push_back(child);
    return found;
}

// The batch's workers waiting for their next map: blocked reading their socket,
// which a worker does only once its last answer is written.
std::size_t idleWorkers(pid_t batch) {
    std::size_t count = 0;
    for (const pid_t worker : childrenOf(batch)) {
        std::ifstream call("/proc/" + std::to_string(worker) + "/syscall");
        long number = -1;
        if (call >> number && number == SYS_read) ++count;
    }
    return count;
}

bool waitUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        usleep(10000);
    }
    return true;
}

TEST_F(BatchChildren, ACrashAFatalConditionAndAHangAreReportedAndTheRestAnalysed) {
    const std::vector<std::string> names = {"First", "Crash", "Fatal", "Hang", "Last"};
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < names.size(); ++i) {
        paths.push_back(directory + "/m" + std::to_string(i) + ".SC2Map");
        ASSERT_TRUE(writeTwoPlayerMap(paths.back(), names[i]));
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runBatch(BatchRequest{paths, 3, 2.0, outputSettings}, misbehave);
    const std::string output = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    const std::vector<std::string> expected = {
        R"(\] First \(.*/m0\.SC2Map\)  ok  \d+\.\d\d s)",
        R"(\] m1\.SC2Map  failed: crashed \(signal 6, Aborted\)  )",
        R"(\] m2\.SC2Map  failed: ended with exit status 255: The map broke an invariant\.  )",
        R"(\] m3\.SC2Map  failed: ran past the time limit of 2 s  )",
        R"(\] Last \(.*/m4\.SC2Map\)  ok  )",
        R"(Batch done: 2 of 5 maps analysed, 3 failed)"};
    for (const std::string& line : expected) {
        EXPECT_TRUE(std::regex_search(output, std::regex(line))) << line << "\n" << output;
    }
    const std::vector<std::string> rows = textLines(contentsOf(directory + "/out/aggregate.csv"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_TRUE(std::regex_search(rows[1], std::regex("^First,.*,First,48,40,.*,ok$")));
    // The reason holds a comma, so the field is quoted.
    EXPECT_TRUE(
        std::regex_search(rows[2], std::regex(",\"failed: crashed \\(signal 6, Aborted\\)\"$")))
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

// One worker analyses the maps in turn; a worker that crashes or runs out of time
// loses only its map, and the maps after it go to a new worker. The maps start
// largest first (longer names, larger archives), which the check follows.
TEST_F(BatchChildren, AWorkerAnalysesMapsInTurnAndOneThatDiesIsReplaced) {
    const std::vector<std::string> names = {"AlphaAlphaAlpha", "BravoBravoBrav", "CrashCrashCra",
                                            "DeltaDeltaDe",    "HangHangHan",    "OmegaOmega"};
    const std::vector<std::string> paths = writeMaps(names);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runBatch(BatchRequest{paths, 1, 2.0, outputSettings}, misbehave);
    const std::string output = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("Batch done: 4 of 6 maps analysed, 2 failed"), std::string::npos)
        << output;
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return fs::file_size(paths[a]) > fs::file_size(paths[b]);
    });
    std::string previous;
    bool diedSince = false;
    int kept = 0;
    int replaced = 0;
    for (const std::size_t index : order) {
        const std::string& name = names[index];
        if (name.rfind("Crash", 0) == 0 || name.rfind("Hang", 0) == 0) {
            diedSince = true;
            continue;
        }
        const std::string worker = contentsOf(directory + "/out/" + name + "/" + kWorkerMark);
        ASSERT_FALSE(worker.empty()) << name;
        if (!previous.empty()) {
            EXPECT_EQ(worker != previous, diedSince) << name;
            ++(diedSince ? replaced : kept);
        }
        previous = worker;
        diedSince = false;
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
}

// A worker's answer comes whole or is refused: a part waits for the rest, and bytes
// that are no answer are garbage.
TEST(WorkerAnswer, IsTakenWholeOrRefused) {
    ChildResult sent;
    sent.analysed = true;
    sent.mapName = "A:map,";
    sent.fileSafeName = "Amap";
    sent.aggregateFigures = {"1", ""};
    const std::string whole = workerAnswerText(sent);
    struct Case {
        std::string received;
        int taken;
    };
    const std::vector<Case> cases = {
        {whole, 1},
        {whole.substr(0, whole.size() - 1), 0},
        {whole.substr(0, 2), 0},
        {"", 0},
        {"x" + whole, -1},
        {"12345678901:", -1},
        {"3:abc,", -1},  // framed, but no result inside
    };
    for (const Case& item : cases) {
        std::string received = item.received;
        ChildResult result;
        EXPECT_EQ(takeWorkerAnswer(received, result), item.taken) << item.received;
        if (item.taken == 1) {
            EXPECT_TRUE(received.empty());
            EXPECT_EQ(result.mapName, sent.mapName);
            EXPECT_EQ(result.aggregateFigures, sent.aggregateFigures);
        }
    }
}

// A child's result reaches the parent byte for byte, or not at all.
TEST(ChildResult, ComesThroughWholeWithAnyBytesOrIsRefused) {
    ChildResult sent;
    sent.analysed = true;
    sent.mapName = "Caf\xe9 9:1, \"x\"\n";  // Latin-1, not UTF-8
    sent.fileSafeName =
        "Caf\xe9"
        "9:1,";
    sent.aggregateFigures = {sent.mapName, "", "12,5", std::string(1, '\0')};
    const std::string text = childResultText(sent);
    ChildResult received;
    ASSERT_TRUE(parseChildResult(text, received));
    EXPECT_TRUE(received.analysed);
    EXPECT_EQ(received.mapName, sent.mapName);
    EXPECT_EQ(received.fileSafeName, sent.fileSafeName);
    EXPECT_EQ(received.aggregateFigures, sent.aggregateFigures);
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
        std::_Exit(runBatch(BatchRequest{paths, 3, 60.0, outputSettings}, misbehave));
    }
    ASSERT_TRUE(waitUntil([&] { return hangingChildren() == 3; }, 30.0));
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

// Stopped while maps before them still run, the finished maps are kept all the
// same: their folders and aggregate records, in the batch's order, the unfinished
// left out; and the closing line says how many were kept.
TEST_F(BatchChildren, AStoppedBatchKeepsTheMapsThatFinished) {
    const std::vector<std::string> paths = writeMaps({"First", "Hang", "Third", "Hang", "Fifth"});
    const pid_t batch = startBatch(paths, 5, 60.0);
    ASSERT_GE(batch, 0);
    // Stopped once the three quick maps are drawn and their workers have answered
    // (they wait for the next map), and the two others hang.
    ASSERT_TRUE(waitUntil(
        [&] {
            return marked(kDrawnMark) == 3 && hangingChildren() == 2 && idleWorkers(batch) == 3;
        },
        30.0));
    kill(batch, SIGTERM);
    EXPECT_EQ(exitStatusOf(batch), 1);
    EXPECT_EQ(outputEntries(),
              (std::vector<std::string>{"Fifth", "First", "Third", "aggregate.csv"}));
    const std::vector<std::string> rows = textLines(contentsOf(directory + "/out/aggregate.csv"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].rfind("First,", 0), 0u);
    EXPECT_EQ(rows[2].rfind("Third,", 0), 0u);
    EXPECT_EQ(rows[3].rfind("Fifth,", 0), 0u);
    const std::string errors = contentsOf(directory + "/batch.err");
    EXPECT_NE(errors.find("the batch was stopped after 3 of 5 maps; 3 analysed maps kept in "),
              std::string::npos)
        << errors << contentsOf(directory + "/batch.out");
    EXPECT_NE(contentsOf(directory + "/batch.out").find("[3/5] Fifth (" + paths[4] + ")  ok"),
              std::string::npos);
}

// A second batch into the same output folder is refused before any map runs and
// touches nothing of the first, which ends as it would alone. Killed outright, a
// batch leaves work folders; the next batch in that folder removes them.
TEST_F(BatchChildren, OneBatchPerOutputFolderAndAKilledOnesLeftoversGo) {
    const std::vector<std::string> paths = writeMaps({"One", "Hang", "Hang"});
    const pid_t first = startBatch(paths, 3, 60.0);
    ASSERT_GE(first, 0);
    ASSERT_TRUE(waitUntil(
        [&] { return fs::exists(directory + "/out/One") && hangingChildren() == 2; }, 20.0));
    writeText(directory + "/output.txt", "path = out\nwriteCSVaggr\n");
    const ProgramRun second = runProgram({MAPVANE_PROGRAM, "--batch", paths[0]}, directory);
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_NE(second.errors.find("mapvane: cannot write to the output folder out: another batch "
                                 "(process " +
                                 std::to_string(first) + ") is writing to it"),
              std::string::npos)
        << second.errors;
    EXPECT_EQ(second.output, "");
    EXPECT_EQ(outputEntries(), (std::vector<std::string>{".mapvane-batch.lock", ".work-1",
                                                         ".work-2", "One", "aggregate.csv"}));
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    const ProgramRun next = runProgram({MAPVANE_PROGRAM, "--batch", paths[0]}, directory);
    EXPECT_EQ(next.exitStatus, 0) << next.errors;
    EXPECT_NE(next.errors.find("mapvane: removed 2 work folders left in out by a batch that was "
                               "killed"),
              std::string::npos)
        << next.errors;
    EXPECT_EQ(outputEntries(), (std::vector<std::string>{"One", "aggregate.csv"}));
}

// A stop signal ends the wait at once whenever it comes: while the children are
// being started as much as while they run. Sent at moments spread over the start
// of a batch whose children all hang, it must end the batch within seconds, far
// short of the time limit.
TEST_F(BatchChildren, AStopSignalEndsTheWaitWheneverItComes) {
    const std::vector<std::string> paths = writeMaps(std::vector<std::string>(24, "Hang"));
    for (int delay = 0; delay <= 30; delay += 2) {
        SCOPED_TRACE("signal after " + std::to_string(delay) + " ms");
        const pid_t batch = startBatch(paths, 24, 50.0);
        ASSERT_GE(batch, 0);
        usleep(static_cast<useconds_t>(delay * 1000));
        const auto sent = std::chrono::steady_clock::now();
        kill(batch, SIGTERM);
        const bool ended =
            waitUntil([&] { return waitpid(batch, nullptr, WNOHANG) == batch; }, 10.0);
        EXPECT_TRUE(ended)
            << "still running after "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count()
            << " s";
        if (!ended) {
            kill(batch, SIGKILL);
            waitpid(batch, nullptr, 0);
        }
    }
}

}  // namespace
