// A drop on the window: one path starts the job, other counts start nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "job/analysis_job.h"
#include "job_flags.h"
#include "support/test_paths.h"
#include "viewer/file_drop.h"

namespace {

using FileDrop = JobFlagsCleared;

ViewState viewOfAnEarlierMap() {
    ViewState view;
    view.selectedPair = 2;
    view.selectedPairKind = NaturalPairKind;
    view.heatGrid.assign(12, 1.0f);
    view.showBases = true;
    return view;
}

TEST_F(FileDrop, OtherThanOnePathStartsNoJob) {
    for (const std::vector<std::string>& paths :
         {std::vector<std::string>{}, std::vector<std::string>{"/a.SC2Map", "/b.SC2Map"}}) {
        ViewState view = viewOfAnEarlierMap();
        ResultImage image;  // none: releasing it needs no OpenGL context
        handleDroppedFiles(paths, image, view);
        EXPECT_FALSE(loadingStarted) << paths.size() << " paths";
        EXPECT_EQ(view.selectedPair, 2);
        EXPECT_EQ(view.heatGrid.size(), 12u);
    }
}

TEST_F(FileDrop, OneFileThatIsNoMapStartsNoJobAndSaysSo) {
    for (const char* path : {"/maps/notes.txt", "/maps/Lower.sc2map.bak", "/maps/folder"}) {
        ViewState view = viewOfAnEarlierMap();
        ResultImage image;
        testing::internal::CaptureStderr();
        handleDroppedFiles({path}, image, view);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said,
                  std::string("Warning: Not a map file (.SC2Map or .s2ma), nothing loaded: ") +
                      path + "\n");
        EXPECT_FALSE(loadingStarted) << path;
        EXPECT_EQ(view.selectedPair, 2) << path;
        EXPECT_EQ(view.heatGrid.size(), 12u) << path;
    }
}

TEST_F(FileDrop, OnePathResetsThePairAndHeatGridAndStartsTheJob) {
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
    EXPECT_TRUE(view.heatGrid.empty());
    EXPECT_TRUE(view.showBases);  // view flags survive drops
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
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("Not a map file"), std::string::npos);
    EXPECT_TRUE(loadingStarted);
    EXPECT_STREQ(droppedPath, folder.c_str());
    EXPECT_EQ(view.selectedPair, 0);
    std::filesystem::remove_all(std::filesystem::path(folder).parent_path());
}

}  // namespace
