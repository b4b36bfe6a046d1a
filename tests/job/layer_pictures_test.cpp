// The layer pictures: one grey pixel per whole-map cell, north up, and the seven files
// that --layers writes, or the warning when it cannot.
#include "job/layer_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "job/analysis_job.h"
#include "job/analysis_report.h"
#include "model/map_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// A 6 x 4 map whose playable area is cells 1-4 x 1-2, open on every layer but Ground
// at whole-map cell (1, 1).
struct LayerPictureTest : testing::Test {
    MapAnalysis map{"", "Test", "Test.SC2Map", nullptr};

    void SetUp() override {
        // The frame puts playable cell (0, 0) at whole-map cell (1, 1), which leaves a border one
        // cell wide around the 4 x 2 playable area.
        map.frame = MapFrame{1, 1};
        map.width = 6;
        map.height = 4;
        map.playableWidth = 4;
        map.playableHeight = 2;
        // One value per playable cell and layer, 4 * 2 for each layer, all open. The vector must
        // have its size before the next call closes a cell in it.
        map.pathing.assign(4 * 2 * kLayerCount, 1);
        map.setLayerCell(0, 0, Ground, 0);
    }
};

TEST_F(LayerPictureTest, OnePixelPerCellNorthUpAndBlackOutsideThePlayableArea) {
    const PngPicture ground = layerPicture(map, Ground);
    EXPECT_EQ(ground.width, 6);
    EXPECT_EQ(ground.height, 4);
    EXPECT_EQ(ground.channels, 1);
    EXPECT_EQ(ground.bitDepth, 8);
    // Rows run from the top of the map down, so cell (x, y) is sample (3 - y) * 6 + x. A closed
    // cell and the outside are both 0, so only the position tells them apart.
    const std::vector<std::uint16_t> expected = {
        0, 0,   0,   0,   0,   0,  // y = 3, the top row: outside
        0, 255, 255, 255, 255, 0,  // y = 2
        0, 0,   255, 255, 255, 0,  // y = 1: the closed cell on the left
        0, 0,   0,   0,   0,   0,  // y = 0: outside
    };
    EXPECT_EQ(ground.samples, expected);
    // Sample 13 is row 2, column 1, the same cell that is closed on Ground. It is open here, so
    // each of the two pictures shows its own layer.
    EXPECT_EQ(layerPicture(map, GroundNoDestructibles).samples[13], 255);
}

TEST_F(LayerPictureTest, NamesCarryTheLayerNumberAndName) {
    EXPECT_EQ(layerPictureName(Ground), "1-Ground.png");
    EXPECT_EQ(layerPictureName(TownHallBuildable), "6-TownHallBuildable.png");
}

TEST_F(LayerPictureTest, SevenFilesInAFreshDirectoryOrAWarningNamingThePath) {
    // Neither made nor here exists yet, so the writer has to create both levels.
    const std::string directory = makeTempDirectory("layers") + "/made/here";
    EXPECT_TRUE(writeLayerPictures(map, directory));
    for (int layer = 0; layer < kLayerCount; ++layer) {
        std::ifstream file(directory + "/" + layerPictureName(layer), std::ios::binary);
        // Zeroed, so that a file that cannot be opened yields null characters and fails the
        // comparison. The letters PNG follow one leading byte in the signature.
        char signature[4] = {};
        file.read(signature, 4);
        EXPECT_EQ(std::string(signature + 1, 3), "PNG") << layer;
    }

    // The Ground picture written above is a regular file, so no directory can be made below it.
    // This case depends on the successful write before it.
    const std::string blocked = directory + "/" + layerPictureName(Ground) + "/below";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeLayerPictures(map, blocked));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Warning: Could not write the layer pictures to " + blocked + ": ", 0), 0u)
        << err;
    // Two steps up from made/here is the temporary directory itself.
    std::filesystem::remove_all(std::filesystem::path(directory).parent_path().parent_path());
}

class HeadlessLayers : public testing::Test {
  protected:
    static void SetUpTestSuite() { startUpSettings(); }
    void TearDown() override { shutDownAnalysis(); }
};

TEST_F(HeadlessLayers, TheReportIsFollowedByThePicturesOrFailsWhenTheyCannotBeWritten) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const std::string directory = makeTempDirectory("headless_layers");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int written = runHeadlessAnalysis(realMapPath("PersephoneAIE").c_str(), directory);
    // The first run left 1-Ground.png as a file, and this run is given that file as its directory.
    // The status is 1 although the same map has just been analysed with status 0.
    const int refused =
        runHeadlessAnalysis(realMapPath("PersephoneAIE").c_str(), directory + "/1-Ground.png");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, 0);
    EXPECT_EQ(refused, 1);
    EXPECT_NE(out.find("\nLayer pictures written to " + directory + "\n"), std::string::npos);
    EXPECT_NE(err.find("Could not write the layer pictures to " + directory + "/1-Ground.png"),
              std::string::npos);
    // 160 x 184 cells: a picture of that size is well over a few hundred bytes.
    EXPECT_GT(std::filesystem::file_size(directory + "/1-Ground.png"), 500u);
    std::filesystem::remove_all(directory);
}

}  // namespace
