// The batch over the shared real maps with every output on: every file of every
// map present, each picture the size it must have, and the aggregate file whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/batch_files.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace fs = std::filesystem;

namespace {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Width and height from a PNG file's header chunk.
PictureSize pngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
    // so width starts at byte 16 and height at byte 20. Both are big-endian: bytes 0, 0, 5, 128
    // make 1408.
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&](int at) {
        return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                                header[at + 3]);
    };
    // A missing file or one shorter than 24 bytes leaves the stream failed and gives 0 by 0, which
    // no map of real size matches.
    return file ? PictureSize{word(16), word(20)} : PictureSize{};
}

std::vector<std::string> fieldsOf(const std::string& row) {
    // Starting with one empty field keeps back() valid from the first character on, and "a,,ok"
    // yields three fields. Quotes get no special treatment, so column numbers hold only while no
    // field contains a comma.
    std::vector<std::string> fields(1);
    for (const char c : row) {
        if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

const char* const kEveryOutput =
    "path = pool\nrenderTerrain\nrenderPathing\nrenderBases\nrenderOpenness\nrenderShortest\n"
    "renderInfluence\nrenderInfluenceHeatMap\nrenderSummary\nwriteCSVpermap\nwriteCSVaggr\n"
    "writeJSONpermap\n";

const char* const kMapPictures[] = {"terrain.png",           "pathing.png",  "bases.png",
                                    "openness.png",          "shortest.png", "influence.png",
                                    "influence-heat-map.png"};
const char* const kMapFiles[] = {"bases.csv", "resources.csv", "start-locations.csv",
                                 "pairs.csv", "figures.json",  "report.txt"};

TEST(BatchEndToEnd, EveryOutputOfEverySharedMap) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
#ifndef MAPVANE_PROGRAM_DRAWS
    GTEST_SKIP() << "the program was built without its drawing side";
#endif
    const std::string directory = makeTempDirectory("pool");
    fs::copy_file(sourceDirectory() + "/data/footprints.txt", directory + "/footprints.txt");
    writeText(directory + "/output.txt", kEveryOutput);
    const ProgramRun run = runProgram({MAPVANE_PROGRAM, "--batch", mapsDirectory()}, directory);
    ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;

    std::size_t maps = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(mapsDirectory()))
        maps += entry.path().extension() == ".SC2Map" ? 1 : 0;
    const std::vector<std::string> rows = textLines(contentsOf(directory + "/pool/aggregate.csv"));
    // One row per map after the header: 3 maps need 4 rows.
    ASSERT_EQ(rows.size(), maps + 1);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string> fields = fieldsOf(rows[i]);
        SCOPED_TRACE(rows[i]);
        ASSERT_EQ(fields.back(), "ok");
        const std::string folder = directory + "/pool/" + fields[2];
        const int width = std::stoi(fields[3]);
        const int height = std::stoi(fields[4]);
        for (const char* file : kMapFiles)
            EXPECT_TRUE(fs::is_regular_file(folder + "/" + file)) << file;
        for (const char* picture : kMapPictures) {
            const PictureSize size = pngSize(folder + "/" + picture);
            // Eight pixels per cell: a map of 176 by 184 needs 1408 by 1472.
            EXPECT_EQ(size.width, 8 * width) << picture;
            EXPECT_EQ(size.height, 8 * height) << picture;
        }
        const PictureSize summary = pngSize(folder + "/summary.png");
        // The summary is drawn at four pixels per cell plus a fixed margin, so the same map needs
        // 736 by 976.
        EXPECT_EQ(summary.width, 4 * width + 32);
        EXPECT_EQ(summary.height, 4 * height + 240);
    }
    fs::remove_all(directory);
}

}  // namespace
