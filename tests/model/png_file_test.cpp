/*
 * Writes small pictures with writePngFile and reads them back through libpng to compare size,
 * format and raw row bytes. The reader asks libpng for no conversions, so the rows show the
 * samples as the file stores them. Pictures or paths that cannot be written must give false, an
 * error text and no file.
 */
#include "model/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// The process id keeps test processes running at the same time from using each other's files.
std::string scratchPath(const char* name) {
    return std::string(::testing::TempDir()) + "png_file_test_" + std::to_string(getpid()) + "_" +
           name;
}

struct ReadBack {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    // No libpng colour type is -1, so a result that was never filled cannot pass for a grey
    // picture, whose type is 0.
    int colorType = -1;
    std::vector<std::vector<png_byte>> rows;
};

bool readBack(const std::string& path, ReadBack& result) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this branch frees its structures and closes
    // the file for any failure in the calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    result.width = png_get_image_width(png, info);
    result.height = png_get_image_height(png, info);
    result.bitDepth = png_get_bit_depth(png, info);
    result.colorType = png_get_color_type(png, info);
    // Two RGB pixels of 16 bits take 2 * 3 * 2 = 12 bytes a row.
    result.rows.assign(result.height, std::vector<png_byte>(png_get_rowbytes(png, info)));
    for (auto& row : result.rows) png_read_row(png, row.data(), nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

TEST(PngFile, SixteenBitRgbRoundTripsTopRowFirstBigEndian) {
    PngPicture picture{2,
                       2,
                       3,
                       16,
                       {65535, 65535, 65535, 0, 0, 0,  // top row: white, black
                        0x1234, 0xABCD, 1, 257, 514, 65280}};
    const std::string path = scratchPath("rgb16.png");
    std::string error;
    ASSERT_TRUE(writePngFile(path, picture, error)) << error;
    ReadBack file;
    ASSERT_TRUE(readBack(path, file));
    EXPECT_EQ(file.width, 2u);
    EXPECT_EQ(file.height, 2u);
    EXPECT_EQ(file.bitDepth, 16);
    EXPECT_EQ(file.colorType, PNG_COLOR_TYPE_RGB);
    const std::vector<png_byte> top = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
    // Each sample is stored high byte first: 0x1234 as 12 34, 257 as 01 01, 65280 as FF 00.
    // Samples such as 257 with equal bytes could not reveal a swapped order; the others do.
    const std::vector<png_byte> bottom = {0x12, 0x34, 0xAB, 0xCD, 0x00, 0x01,
                                          0x01, 0x01, 0x02, 0x02, 0xFF, 0x00};
    EXPECT_EQ(file.rows[0], top);
    EXPECT_EQ(file.rows[1], bottom);
    std::remove(path.c_str());
}

TEST(PngFile, EightBitGreyKeepsEverySample) {
    PngPicture picture{3, 1, 1, 8, {0, 128, 255}};
    const std::string path = scratchPath("grey8.png");
    std::string error;
    ASSERT_TRUE(writePngFile(path, picture, error)) << error;
    ReadBack file;
    ASSERT_TRUE(readBack(path, file));
    EXPECT_EQ(file.bitDepth, 8);
    EXPECT_EQ(file.colorType, PNG_COLOR_TYPE_GRAY);
    EXPECT_EQ(file.rows[0], (std::vector<png_byte>{0, 128, 255}));
    std::remove(path.c_str());
}

TEST(PngFile, RefusesWhatItCannotWriteAndLeavesNoFile) {
    // Plain fields, the picture made in the loop: a table of pictures, each holding a
    // vector, trips GCC 12's maybe-uninitialized check in optimised builds.
    struct Case {
        const char* description;
        int width;
        int height;
        int channels;
        int bitDepth;
        std::size_t samples;
        const char* pathSuffix;  // added to the scratch path
    };
    const std::string good = scratchPath("refused.png");
    // Each case breaks one rule and is otherwise acceptable: 2 x 2 pixels of three channels need
    // 12 samples, for instance, and get 3. The suffix of the first names a folder,
    // refused.png.missing, that the test never makes.
    const Case cases[] = {
        {"a folder that does not exist", 1, 1, 1, 8, 1, ".missing/x.png"},
        {"no pixels", 0, 1, 1, 8, 0, ""},
        {"too few samples", 2, 2, 3, 16, 3, ""},
        {"two channels", 1, 1, 2, 8, 2, ""},
        {"four-bit samples", 1, 1, 1, 4, 1, ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        PngPicture picture;
        picture.width = testCase.width;
        picture.height = testCase.height;
        picture.channels = testCase.channels;
        picture.bitDepth = testCase.bitDepth;
        picture.samples.assign(testCase.samples, 1);
        const std::string path = good + testCase.pathSuffix;
        std::string error;
        EXPECT_FALSE(writePngFile(path, picture, error));
        EXPECT_FALSE(error.empty());
        // A nonzero answer means no file is there. The cases without a suffix share one path, so a
        // file left by one would fail the later ones too.
        EXPECT_NE(access(path.c_str(), F_OK), 0);
    }
}

}  // namespace
