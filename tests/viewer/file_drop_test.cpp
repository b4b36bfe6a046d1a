// A drop on the window: one path starts the job, other counts start nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "job/analysis_job.h"
#include "job_flags.h"
#include "model/analysis_results.h"
#include "support/test_paths.h"
#include "viewer/file_drop.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

using FileDrop = JobFlagsCleared;

ViewState viewOfAnEarlierMap() {
    ViewState view;
    view.selectedPair = 2;
    view.selectedPairKind = NaturalPairKind;
    view.showBases = true;
    return view;
}

TEST_F(FileDrop, OtherThanOnePathStartsNoJob) {
    struct Case {
        std::vector<std::string> paths;
        std::string notice;
    };
    const Case cases[] = {
        {{}, ""},
        {{"/a.SC2Map", "/b.SC2Map"},
         "Drop one map at a time: 2 files were dropped, and none is opened."},
    };
    for (const Case& c : cases) {
        ViewState view = viewOfAnEarlierMap();
        ResultImage image;  // none: releasing it needs no OpenGL context
        testing::internal::CaptureStderr();
        EXPECT_EQ(handleDroppedFiles(c.paths, image, view), c.notice);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, c.notice.empty() ? "" : "Warning: " + c.notice + "\n");
        EXPECT_FALSE(loadingStarted) << c.paths.size() << " paths";
        EXPECT_EQ(view.selectedPair, 2);
    }
}

// While a map is shown, a drop that is no map leaves it there: the same map, the same
// view, and the refusal as the notice over it.
TEST_F(FileDrop, ANoMapDropOverAShownMapKeepsItAndSaysWhy) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    ViewState view = viewOfAnEarlierMap();
    ResultImage image;
    handleDroppedFiles({realMapPath("LeyLinesAIE")}, image, view);
    waitForAnalysis();
    const MapAnalysis* shown = published.analysisResults.currentMap.get();
    ASSERT_NE(shown, nullptr);
    view.selectedPair = 1;
    testing::internal::CaptureStderr();
    const std::string notice = handleDroppedFiles({"/nowhere/notes.txt"}, image, view);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(notice, "Could not open map notes.txt: no such file");
    EXPECT_EQ(said, "Warning: " + notice + "\n");
    waitForAnalysis();
    EXPECT_EQ(published.analysisResults.currentMap.get(), shown);
    EXPECT_EQ(view.selectedPair, 1);
    shutDownAnalysis();
}

struct NoMapCase {
    const char* path;
    const char* reason;  // the end of the refusal
};

// The window shows the same reason as standard error, and nothing of an earlier map.
TEST_F(FileDrop, OneFileThatIsNoMapIsRefusedInTheNoticeAndOnStandardError) {
    const std::string folder = makeTempDirectory("refused");
    const std::string text = folder + "/notes.txt";
    std::fclose(std::fopen(text.c_str(), "w"));
    const NoMapCase cases[] = {
        {text.c_str(), ": not a map file (extension .txt; a map is a .SC2Map or .s2ma file)"},
        {folder.c_str(), ": a folder, not a folder map (a folder map's name ends in .SC2Map)"},
        {"/nowhere/Lower.sc2map.bak", ": no such file"},
    };
    for (const NoMapCase& c : cases) {
        ViewState view = viewOfAnEarlierMap();
        ResultImage image;
        testing::internal::CaptureStderr();
        handleDroppedFiles({c.path}, image, view);
        waitForAnalysis();
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string refusal =
            "Could not open map " + std::filesystem::path(c.path).filename().string() + c.reason;
        EXPECT_EQ(said, "Warning: " + refusal + "\n");
        EXPECT_EQ(published.mapSummary.failureReason, refusal);
        EXPECT_EQ(published.mapSummary.failedFileName,
                  std::filesystem::path(c.path).filename().string());
        EXPECT_TRUE(resultsReady) << c.path;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(FileDrop, OnePathResetsThePairAndStartsTheJob) {
    ViewState view = viewOfAnEarlierMap();
    ResultImage image;
    // The load fails (there is no such file), but the job runs and raises its flags.
    handleDroppedFiles({"/nowhere/Missing.SC2Map"}, image, view);
    waitForAnalysis();
    EXPECT_TRUE(loadingStarted);
    EXPECT_TRUE(resultsReady);
    EXPECT_STREQ(droppedPath, "/nowhere/Missing.SC2Map");
    EXPECT_EQ(view.selectedPair, 0);
    EXPECT_EQ(view.selectedPairKind, NaturalPairKind);  // the kind is kept
    EXPECT_TRUE(view.showBases);                        // view flags survive drops
}

// A folder map is one map: it starts the job for itself, also when its path ends in
// a slash, as a file manager or a shell may write it.
TEST_F(FileDrop, AFolderMapStartsTheJobForTheFolder) {
    const std::string folder = makeTempDirectory("dropped") + "/Kept.SC2Map";
    std::filesystem::create_directories(folder);
    ViewState view = viewOfAnEarlierMap();
    ResultImage image;
    testing::internal::CaptureStderr();
    handleDroppedFiles({folder + "/"}, image, view);
    waitForAnalysis();
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("not a folder map"), std::string::npos);
    EXPECT_TRUE(loadingStarted);
    EXPECT_STREQ(droppedPath, folder.c_str());
    EXPECT_EQ(view.selectedPair, 0);
    std::filesystem::remove_all(std::filesystem::path(folder).parent_path());
}

// Lets a reader waiting in its open of the pipe go on; false if none came in time.
bool releasePipe(const std::string& path) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            close(fd);
            return true;
        }
        usleep(10000);
    }
    return false;
}

// A drop while a job runs returns at once (it used to wait for the job); its map
// waits its turn, a later drop takes its place, and it starts once the job ended.
TEST_F(FileDrop, DuringAJobTheMapWaitsItsTurnAndALaterDropTakesItsPlace) {
    const std::string directory = makeTempDirectory("drop-during-job");
    const std::string blocked = directory + "/Blocked.SC2Map";
    ASSERT_EQ(mkfifo(blocked.c_str(), 0600), 0);
    ViewState view = viewOfAnEarlierMap();
    ResultImage image;
    handleDroppedFiles({blocked}, image, view);
    EXPECT_TRUE(analysisRunning());
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    handleDroppedFiles({"/nowhere/First.SC2Map"}, image, view);
    view.selectedPair = 3;
    handleDroppedFiles({"/nowhere/Second.SC2Map"}, image, view);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "/nowhere/First.SC2Map is analysed once the analysis running now has ended.\n"
              "/nowhere/Second.SC2Map is analysed once the analysis running now has ended.\n");
    EXPECT_LT(seconds, 5.0);  // the blocked job ends only at the reader's limit, 20 s
    EXPECT_EQ(waitingDrop(), "/nowhere/Second.SC2Map");
    EXPECT_FALSE(startWaitingDrop(view));
    EXPECT_EQ(view.selectedPair, 3);  // the view is the running job's until its turn
    EXPECT_STREQ(droppedPath, blocked.c_str());
    ASSERT_TRUE(releasePipe(blocked));
    waitForAnalysis();
    EXPECT_FALSE(analysisRunning());
    EXPECT_TRUE(startWaitingDrop(view));
    EXPECT_STREQ(droppedPath, "/nowhere/Second.SC2Map");
    EXPECT_EQ(view.selectedPair, 0);
    EXPECT_EQ(waitingDrop(), "");
    waitForAnalysis();
    EXPECT_FALSE(startWaitingDrop(view));
    std::filesystem::remove_all(directory);
}

}  // namespace
