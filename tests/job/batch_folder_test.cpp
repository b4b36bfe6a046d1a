// The output folder's rules that need no child: names cut to what a file name may
// be, the lock a second batch meets, and links never followed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "job/batch_aggregate.h"
#include "job/batch_folder.h"
#include "support/batch_files.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace fs = std::filesystem;

namespace {

TEST(FolderName, IsCutToFitAtACharacterBoundaryThenNumbered) {
    const std::string cjk = "\xe5\x9c\xb0";  // three bytes in UTF-8
    struct Case {
        std::string name;
        std::size_t maxBytes;
        std::string cut;
    };
    const std::vector<Case> cases = {
        {"Short", 255, "Short"},
        {repeated("L", 300), 255, repeated("L", 255)},
        {"sc2map" + repeated(cjk, 100), 255, "sc2map" + repeated(cjk, 83)},
        {"ab" + repeated(cjk, 3), 6, "ab" + cjk},
        // Not UTF-8 (Latin-1 bytes look like continuations): at most three bytes lost.
        {repeated("\xa9", 10), 6, repeated("\xa9", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cutToFit(c.name, c.maxBytes), c.cut) << c.name.size() << " bytes";
    }
    FolderNames names;
    const std::string longName = "sc2map" + repeated(cjk, 100);
    testing::internal::CaptureStderr();
    const std::string first = uniqueFolderName(names, longName);
    const std::string second = uniqueFolderName(names, longName);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, "sc2map" + repeated(cjk, 83));
    // Room for the number is made by cutting a whole character more.
    EXPECT_EQ(second, "sc2map" + repeated(cjk, 82) + "2");
}

class OutputFolder : public testing::Test {
  protected:
    void SetUp() override { directory = makeTempDirectory("output-folder"); }
    void TearDown() override { fs::remove_all(directory); }
    std::string directory;
};

// The lock is refused to a second holder while the first lives, names the holder,
// and is free again once the holder is killed outright.
TEST_F(OutputFolder, OneBatchAtATimeAndAKilledOneLetsGo) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        OutputFolderLock lock;
        std::string reason;
        const char locked = lockOutputFolder(directory, lock, reason) ? 1 : 0;
        [[maybe_unused]] const ssize_t written = write(ready[1], &locked, 1);
        pause();
        std::_Exit(0);
    }
    char locked = 0;
    ASSERT_EQ(read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 1);
    OutputFolderLock second;
    std::string reason;
    EXPECT_FALSE(lockOutputFolder(directory, second, reason));
    EXPECT_NE(reason.find("another batch (process " + std::to_string(holder) + ") is writing"),
              std::string::npos)
        << reason;
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(lockOutputFolder(directory, second, reason)) << reason;
    unlockOutputFolder(second);
    EXPECT_FALSE(fs::exists(fs::path(directory) / kLockFileName));
}

// A link where a map's folder or the aggregate file goes is replaced, and what it
// pointed to is left as it was.
TEST_F(OutputFolder, LinksInsideAreReplacedNeverFollowed) {
    const std::string out = directory + "/out";
    const std::string elsewhere = directory + "/elsewhere";
    fs::create_directories(out);
    fs::create_directories(elsewhere);
    fs::create_directories(out + "/.work-0");
    writeText(out + "/.work-0/bases.csv", "base\r\n");
    writeText(elsewhere + "/victim.txt", "precious\n");
    fs::create_directory_symlink(elsewhere, out + "/One");
    fs::create_symlink(elsewhere + "/victim.txt", out + "/aggregate.csv");
    OutputFolderLock lock;
    std::string reason;
    ASSERT_TRUE(lockOutputFolder(out, lock, reason)) << reason;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(moveIntoPlace(lock.folder, ".work-0", "One", reason)) << reason;
    AggregateFile aggregate;
    ASSERT_TRUE(openAggregateFile(aggregate, lock.folder.fd, "aggregate.csv",
                                  out + "/aggregate.csv", "map\r\n", reason))
        << reason;
    closeAggregateFile(aggregate);
    unlockOutputFolder(lock);
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("link named One"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("aggregate.csv was a link"), std::string::npos) << warnings;
    EXPECT_FALSE(fs::is_symlink(out + "/One"));
    EXPECT_TRUE(fs::is_regular_file(out + "/One/bases.csv"));
    EXPECT_FALSE(fs::exists(out + "/.work-0"));
    EXPECT_FALSE(fs::is_symlink(out + "/aggregate.csv"));
    EXPECT_EQ(contentsOf(out + "/aggregate.csv"), "map\r\n");
    EXPECT_EQ(contentsOf(elsewhere + "/victim.txt"), "precious\n");
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(elsewhere), fs::directory_iterator()),
              std::vector<fs::path>{fs::path(elsewhere + "/victim.txt")});
}

}  // namespace
