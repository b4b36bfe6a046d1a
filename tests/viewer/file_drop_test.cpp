// A drop on the window: one path starts the job, other counts start nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "job/analysis_job.h"
#include "viewer/file_drop.h"

namespace {

ViewState viewOfAnEarlierMap() {
    ViewState view;
    view.selectedPair = 2;
    view.selectedPairKind = NaturalPairKind;
    view.heatGrid.assign(12, 1.0f);
    view.showBases = true;
    return view;
}

TEST(FileDrop, OtherThanOnePathStartsNoJob) {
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

TEST(FileDrop, OnePathResetsThePairAndHeatGridAndStartsTheJob) {
    ViewState view = viewOfAnEarlierMap();
    ResultImage image;
    // The job refuses this extension, but it still runs and raises its flags.
    handleDroppedFiles({"/nowhere/notes.txt"}, image, view);
    waitForAnalysis();
    EXPECT_TRUE(loadingStarted);
    EXPECT_TRUE(resultsReady);
    EXPECT_STREQ(droppedPath, "/nowhere/notes.txt");
    EXPECT_EQ(view.selectedPair, 0);
    EXPECT_EQ(view.selectedPairKind, NaturalPairKind);  // the kind is kept
    EXPECT_TRUE(view.heatGrid.empty());
    EXPECT_TRUE(view.showBases);  // view flags survive drops
}

}  // namespace
