// The export without a display: the ".png" rule, the 8-to-16-bit conversion with
// its row order, the name and folder the dialog proposes, and when a save finds an
// image to write.
#include "viewer/image_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/batch_files.h"
#include "support/size_limited.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

struct NameCase {
    const char* chosen;
    const char* saved;
};

TEST(ImageExport, AppendsPngUnlessThePathEndsInExactlyPng) {
    const std::vector<NameCase> cases = {
        {"/out/map", "/out/map.png"},
        {"/out/map.png", "/out/map.png"},
        {"/out/map.PNG", "/out/map.PNG.png"},
        {"/out/map.png.old", "/out/map.png.old.png"},
        {"png", "png.png"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(exportPathFor(c.chosen), c.saved) << c.chosen;
}

// The dialog proposes the map's file-safe name in the last save's folder, else in
// the map's own folder made absolute; the folder of a saved file is the next one.
TEST(ImageExport, ProposesTheMapsNameInTheLastFolderOrTheMapsOwn) {
    struct Case {
        const char* name;
        SaveProposal actual;
        SaveProposal expected;
    };
    const std::string here = std::filesystem::current_path().string();
    const std::vector<Case> cases = {
        {"after a save",
         exportProposal("/out/pictures", "/maps/", "LeyLinesAIE"),
         {"/out/pictures", "LeyLinesAIE.png"}},
        {"the map's folder",
         exportProposal("", "/maps/ladder/", "LeyLinesAIE"),
         {"/maps/ladder", "LeyLinesAIE.png"}},
        {"a relative map folder",
         exportProposal("", "maps/", "Frost"),
         {here + "/maps", "Frost.png"}},
        {"no name yet", exportProposal("", "", ""), {"", "map.png"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual.folder, c.expected.folder) << c.name;
        EXPECT_EQ(c.actual.name, c.expected.name) << c.name;
    }
    EXPECT_EQ(folderOf("/out/pictures/LeyLinesAIE.png"), "/out/pictures");
}

// OpenGL reads an 8-bit image back as byte / 255 in float.
float readBack(int byte) { return static_cast<float>(byte) / 255.0f; }

// A 2 x 2 image read back bottom row first: white and black below, red and a grey
// above; alpha varies and is dropped.
std::vector<float> readBackPixels() {
    return {
        readBack(255), readBack(255), readBack(255), 0.0f,  // bottom-left: white
        0.0f,          0.0f,          0.0f,          1.0f,  // bottom-right: black
        readBack(255), 0.0f,          0.0f,          1.0f,  // top-left: red
        readBack(1),   readBack(128), readBack(254), 0.5f,  // top-right
    };
}

TEST(ImageExport, WidensToSixteenBitsUprightAndDropsAlpha) {
    const PngPicture picture = exportPicture(readBackPixels(), 2, 2);
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(picture.channels, 3);
    EXPECT_EQ(picture.bitDepth, 16);
    const std::vector<std::uint16_t> topRow(picture.samples.begin(), picture.samples.begin() + 6);
    const std::vector<std::uint16_t> bottomRow(picture.samples.begin() + 6, picture.samples.end());
    EXPECT_EQ(bottomRow, (std::vector<std::uint16_t>{65535, 65535, 65535, 0, 0, 0}));
    EXPECT_EQ(topRow[0], 65535);
    EXPECT_EQ(topRow[1], 0);
    // trunc(v x 65535) of a float a little off byte / 255: reduced to 8 bits it is
    // the byte again.
    const int bytes[] = {1, 128, 254};
    for (int channel = 0; channel < 3; ++channel) {
        const std::uint16_t sample = topRow[3 + channel];
        EXPECT_EQ(sample >> 8, bytes[channel]) << sample;
        EXPECT_NEAR(sample, 257 * bytes[channel], 1);
    }
}

TEST(ImageExport, AFileThatCannotBeWrittenIsReportedWithItsPath) {
    const std::string path = "/nowhere/at/all/map.png";
    testing::internal::CaptureStderr();
    std::string notice;
    EXPECT_FALSE(writeExportPicture(exportPicture(readBackPixels(), 2, 2), path, notice));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("Warning: Could not save the image to " + path + ": ", 0), 0u) << said;
    EXPECT_EQ(said.back(), '\n');
    // The window shows the same words under its read-out.
    EXPECT_EQ("Warning: " + notice + "\n", said);
}

// "Save Image..." over an earlier picture on a full disk (a file size limit here)
// keeps that picture: before, the file was cut to nothing and then removed. The
// window shows the words; a link saved over is replaced, never followed.
TEST(ImageExport, AFailedSaveKeepsTheEarlierPictureAndSaysWhy) {
    const std::string folder = makeTempDirectory("export-kept");
    const std::string path = folder + "/map.png";
    const std::string earlier(40 * 1024, 'p');
    writeText(path, earlier);
    PngPicture noise;
    noise.width = 128;
    noise.height = 128;
    noise.channels = 3;
    noise.bitDepth = 16;
    std::uint32_t state = 7;
    noise.samples.resize(128u * 128u * 3u);
    for (std::uint16_t& sample : noise.samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<std::uint16_t>(state >> 16);
    }
    testing::internal::CaptureStderr();
    const LimitedWrite cut = writeUnderSizeLimit(
        4096, [&](std::string& notice) { return writeExportPicture(noise, path, notice); });
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(cut.ran);
    EXPECT_FALSE(cut.written);
    EXPECT_EQ(cut.reason, "Could not save the image to " + path + ": File too large");
    EXPECT_EQ(contentsOf(path), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);

    writeText(folder + "/victim.png", earlier);
    std::filesystem::remove(path);
    std::filesystem::create_symlink("victim.png", path);
    std::string notice = "an earlier failure";
    testing::internal::CaptureStdout();
    EXPECT_TRUE(writeExportPicture(noise, path, notice));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(notice, "");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(contentsOf(folder + "/victim.png"), earlier);
    std::filesystem::remove_all(folder);
}

struct ReadinessCase {
    const char* description;
    bool resultsShown, mapPublished, imageExists, imageStale;
    ExportReadiness expected;
};

TEST(ImageExport, SavesOnlyADrawnImageOfAnAnalysedMap) {
    const std::vector<ReadinessCase> cases = {
        {"welcome or loading screen", false, false, false, true, ExportReadiness::NoImage},
        {"a failed load's notice", true, false, true, false, ExportReadiness::NoImage},
        {"the image is made in the next pass", true, true, false, true,
         ExportReadiness::NotYetDrawn},
        {"the image is drawn in the next pass", true, true, true, true,
         ExportReadiness::NotYetDrawn},
        {"a drawn map", true, true, true, false, ExportReadiness::Ready},
    };
    for (const ReadinessCase& c : cases) {
        EXPECT_EQ(exportReadiness(c.resultsShown, c.mapPublished, c.imageExists, c.imageStale),
                  c.expected)
            << c.description;
    }
}

}  // namespace
