// The archive read in a process of its own: a reader that crashes, hangs, exceeds
// its memory or writes anything but the expected frames gives a failed read, and the
// process that asked goes on with no child left behind.
#include "loading/archive_reader_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "loading/map_archive.h"
#include "loading/mpq_files.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

using std::chrono::milliseconds;

// The names runFake asks for. The good case expects each returned file to hold its own name as its
// bytes, so these strings are both the request and the expected contents.
const std::vector<std::string> kNames{"MapInfo", "enUS.SC2Data\\LocalizedData\\GameStrings.txt"};

// waitpid on any child fails with ECHILD only when this process has no child at all, running or
// ended. A result of 0 would mean one still runs, and a pid would mean one had ended unreaped.
// That call reaps it, so a second check could pass where the first failed.
bool noChildLeft() {
    errno = 0;
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

struct Outcome {
    bool read = false;
    MapFiles files;
    std::string err;
    double seconds = 0;
};

// Runs the fake reader with the behaviour as the last part of the map path, for example
// /nowhere/crash, since the path is the one thing that differs between cases at equal limits.
Outcome runFake(const std::string& behaviour, milliseconds limit = milliseconds(5000)) {
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    outcome.read = readArchiveWith(FAKE_ARCHIVE_READER_PATH, limit, "/nowhere/" + behaviour, kNames,
                                   outcome.files);
    // The capture has to end before the next runFake begins one, because googletest allows a
    // single stderr capture at a time.
    outcome.err = testing::internal::GetCapturedStderr();
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

TEST(ArchiveReaderProcess, GoodFramesGiveEveryAskedForFile) {
    const Outcome outcome = runFake("good");
    ASSERT_TRUE(outcome.read);
    for (const std::string& name : kNames) {
        const MapFile& file = outcome.files.files.at(name);
        EXPECT_EQ(file.state, MapFileState::Present);
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), name);
    }
    EXPECT_TRUE(noChildLeft());
}

// Each behaviour is checked for its files as well as its result, so frames that arrived before the
// failure must not reach the caller. Children are counted inside the loop, which ties a leftover
// one to the behaviour that caused it.
TEST(ArchiveReaderProcess, EveryAbnormalEndIsAFailedReadAndTheChildIsReaped) {
    const char* const behaviours[] = {"crash",    "abort",   "garbage", "truncated",
                                      "trailing", "failing", "huge",    "renamed"};
    for (const char* behaviour : behaviours) {
        const Outcome outcome = runFake(behaviour);
        EXPECT_FALSE(outcome.read) << behaviour;
        EXPECT_TRUE(outcome.files.files.empty()) << behaviour;
        EXPECT_TRUE(noChildLeft()) << behaviour;
    }
}

// The bound of 5 s is far above the 300 ms limit, which leaves room for a slow machine and still
// fails if the call waits for the reader to end by itself.
TEST(ArchiveReaderProcess, AReaderPastItsTimeIsKilled) {
    const Outcome outcome = runFake("hang", milliseconds(300));
    EXPECT_FALSE(outcome.read);
    EXPECT_LT(outcome.seconds, 5.0);
    EXPECT_TRUE(noChildLeft());
}

TEST(ArchiveReaderProcess, AReaderPastItsMemoryLimitDies) {
#ifdef MAPVANE_SANITIZED
    GTEST_SKIP() << "sanitizer builds leave out the memory limit";
#endif
    // The long limit of 20 s gives the reader time to reach its memory limit before its time runs
    // out.
    const Outcome outcome = runFake("memory", milliseconds(20000));
    EXPECT_FALSE(outcome.read);
    EXPECT_TRUE(noChildLeft());
}

TEST(ArchiveReaderProcess, AMissingProgramIsReported) {
    MapFiles files;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(readArchiveWith("/nowhere/no-such-reader", milliseconds(1000), "/nowhere/map",
                                 kNames, files));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: Could not start the archive reader /nowhere/no-such-reader.\n");
    EXPECT_TRUE(noChildLeft());
}

// The reader program hands over the same files the archive library reads here.
TEST(ArchiveReaderProcess, TheRealReaderGivesWhatAnInProcessReadGives) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const std::vector<std::string> names = mapFileNamesToRead(Configuration{});
    for (const char* map : {"LeyLinesAIE", "MoveToBeacon"}) {
        MapFiles isolated;
        MapFiles inProcess;
        ASSERT_TRUE(readArchiveIsolated(realMapPath(map), names, isolated)) << map;
        ASSERT_TRUE(readMpqArchive(realMapPath(map), names, inProcess)) << map;
        // With equal sizes, looking up every in-process name in the isolated result covers both
        // sets; a name present on one side only fails here or throws in at().
        ASSERT_EQ(isolated.files.size(), inProcess.files.size());
        for (const auto& [name, file] : inProcess.files) {
            EXPECT_EQ(isolated.files.at(name).state, file.state) << map << " " << name;
            EXPECT_EQ(isolated.files.at(name).bytes, file.bytes) << map << " " << name;
        }
        // Two readers that both found nothing would agree as well, so one file must really be
        // there.
        EXPECT_EQ(isolated.files.at("MapInfo").state, MapFileState::Present);
    }
    EXPECT_TRUE(noChildLeft());
}

// The process whose command line holds text, other than this one; 0 when none.
pid_t processWithArgument(const std::string& text) {
    DIR* processes = opendir("/proc");
    pid_t found = 0;
    // A null directory ends the loop at once. Entries that are not processes, such as "self", give
    // 0 from atoi and are passed over.
    while (const dirent* entry = processes ? readdir(processes) : nullptr) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0 || pid == getpid()) continue;
        std::ifstream in("/proc/" + std::string(entry->d_name) + "/cmdline", std::ios::binary);
        const std::string line((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        // The arguments in cmdline are separated by null bytes, so text is found only if it lies
        // within one argument.
        if (line.find(text) != std::string::npos) found = pid;
    }
    if (processes) closedir(processes);
    return found;
}

// Gone, or ended and waiting to be reaped by whoever took it over.
bool processEnded(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    // The third field of stat is the state. Splitting at blanks relies on a program name without
    // spaces. A failed read means the process has gone.
    if (!(in >> pidText >> name >> state)) return true;
    return state == "Z" || state == "X";
}

// Asks the condition before the clock, so it is tried at least once and a condition already true
// returns without sleeping.
template <typename Condition>
bool within(std::chrono::milliseconds limit, Condition condition) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A reader blocked on a map that is a pipe (as on a hung network mount) dies when
// the process that started it is killed; before, it stayed for ever with parent 1.
TEST(ArchiveReaderProcess, TheReaderDiesWithTheProcessThatStartedIt) {
    const std::string directory = makeTempDirectory("reader-parent");
    const std::string pipePath = directory + "/Blocking.SC2Map";
    // Opening a pipe for reading blocks until someone opens it for writing, which nobody does
    // here, so the reader hangs.
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    const pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        MapFiles files;
        readArchiveIsolated(pipePath, kNames, files);
        // _exit keeps the forked copy from running the remaining tests and the exit handlers of
        // the test program.
        _exit(0);
    }
    pid_t reader = 0;
    // The condition also stores the pid in reader. A failure does not end the test, so the parent
    // is still killed and the directory removed.
    EXPECT_TRUE(
        within(milliseconds(10000), [&] { return (reader = processWithArgument(pipePath)) > 0; }));
    // SIGKILL leaves the parent no chance to stop its reader. The reader is a grandchild, which
    // waitpid cannot wait for here, hence the look into /proc below.
    kill(parent, SIGKILL);
    waitpid(parent, nullptr, 0);
    if (reader > 0) {
        EXPECT_TRUE(within(milliseconds(5000), [&] { return processEnded(reader); }))
            << "the reader " << reader << " outlived its parent";
        // A reader left behind is let go, so that the test leaves nothing running.
        if (!processEnded(reader)) {
            // With O_NONBLOCK this open fails instead of waiting when no reader holds the pipe. If
            // one is blocked on it, the open wakes it and the close gives it the end of the file.
            close(open(pipePath.c_str(), O_WRONLY | O_NONBLOCK));
            kill(reader, SIGKILL);
        }
    }
    std::filesystem::remove_all(directory);
}

}  // namespace
