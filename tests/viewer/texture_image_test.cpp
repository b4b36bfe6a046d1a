// Reading PNG pictures into 8-bit texel buffers, with fixtures written by libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "viewer/texture_image.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Writes small PNG files with libpng, reads them back through loadPng and compares size, format
// and texels, then covers the failures: missing, invalid and corrupt files, and a screen picture
// that fails repeatedly. A fixture describes the file as stored, top row first, while the expected
// texels are bottom row first, so the flip is part of what is checked. Fixtures go into temporary
// directories; the last test instead reads the pictures in the source tree.
struct PngFixture {
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<png_byte> pixels;  // packed rows, top row first, as the file holds them
    std::vector<png_color> palette;
    std::vector<png_byte> transparency;
};

// Size of one packed row, rounded up to whole bytes: eight 1-bit grey pixels need (8 * 1 * 1 + 7)
// / 8 = 1 byte, and two 16-bit RGB pixels need (2 * 3 * 16 + 7) / 8 = 12. Palette pictures count
// as one channel, because a pixel is an index.
size_t rowBytes(const PngFixture& f) {
    const int channels = f.colorType == PNG_COLOR_TYPE_RGB          ? 3
                         : f.colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : f.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                    : 1;
    return (static_cast<size_t>(f.width) * channels * f.bitDepth + 7) / 8;
}

// The fixture's pixels must hold at least rowBytes times height bytes, since the copy below does
// not check. A failed ASSERT here returns from this helper only, and the calling test goes on.
void writePng(const std::string& path, const PngFixture& f) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, f.width, f.height, f.bitDepth, f.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and transparency have to be set before png_write_info, which writes them out
    // ahead of the pixel data. Empty vectors leave the chunks out.
    if (!f.palette.empty()) {
        png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
    }
    if (!f.transparency.empty()) {
        // Here the transparency is one alpha per palette entry, so the last argument, a single
        // transparent colour for grey or RGB pictures, stays null.
        png_set_tRNS(png, info, f.transparency.data(), static_cast<int>(f.transparency.size()),
                     nullptr);
    }
    png_write_info(png, info);
    std::vector<png_byte> row(rowBytes(f));
    for (int y = 0; y < f.height; ++y) {
        std::copy(f.pixels.begin() + static_cast<long>(row.size() * y),
                  f.pixels.begin() + static_cast<long>(row.size() * (y + 1)), row.begin());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

struct FormatCase {
    std::string name;
    PngFixture fixture;
    GLenum format;
    int components;
    std::vector<unsigned char> texels;  // bottom row first
};

TEST(LoadPng, ConvertsEveryKindToEightBitChannelsBottomRowFirst) {
    // Index 0 is red with alpha 128; index 1 is blue and has no transparency entry, so it becomes
    // opaque, 255. The file rows are 0 1 and 1 0, so the texels begin with the bottom row: blue,
    // then red.
    PngFixture palette{2,    2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 1, 0}, {{255, 0, 0}, {0, 0, 255}},
                       {128}};
    // Reduction to 8 bits keeps the high byte of each big-endian sample: 0x1234 becomes 0x12 and
    // 0x0001 becomes 0x00.
    PngFixture rgb16{2,
                     1,
                     PNG_COLOR_TYPE_RGB,
                     16,
                     {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0x00, 0x01, 0x80, 0x00},
                     {},
                     {}};
    PngFixture grey{1, 2, PNG_COLOR_TYPE_GRAY, 8, {10, 200}, {}, {}};
    // 0xA0 is 10100000 in binary, leftmost pixel in the highest bit. Set bits must widen to 255,
    // not to 1.
    PngFixture grey1{8, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}, {}, {}};
    PngFixture greyAlpha{1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {7, 9}, {}, {}};
    PngFixture rgba{1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4}, {}, {}};
    const std::vector<FormatCase> cases = {
        {"palette with transparency",
         palette,
         GL_RGBA,
         4,
         {0, 0, 255, 255, 255, 0, 0, 128, 255, 0, 0, 128, 0, 0, 255, 255}},
        {"16-bit RGB", rgb16, GL_RGB, 3, {0x12, 0x56, 0x9A, 0xFF, 0x00, 0x80}},
        {"8-bit grey", grey, GL_LUMINANCE, 1, {200, 10}},
        {"1-bit grey", grey1, GL_LUMINANCE, 1, {255, 0, 255, 0, 0, 0, 0, 0}},
        {"grey with alpha", greyAlpha, GL_LUMINANCE_ALPHA, 2, {7, 9}},
        {"RGBA", rgba, GL_RGBA, 4, {1, 2, 3, 4}},
    };
    const std::string dir = makeTempDirectory("load_png_formats");
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one path; opening it with "wb" empties the previous picture first.
        const std::string path = dir + "/picture.png";
        writePng(path, c.fixture);
        const std::unique_ptr<TextureImage> image = loadPng(path);
        // Must be an ASSERT, as the lines after it dereference the image. A failure ends the test
        // and skips the remaining cases.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, c.fixture.width);
        EXPECT_EQ(image->height, c.fixture.height);
        EXPECT_EQ(image->format, c.format);
        EXPECT_EQ(image->components, c.components);
        EXPECT_EQ(image->texels, c.texels);
        // Loading only fills the buffer; 0 is the name OpenGL never gives to a generated texture.
        EXPECT_EQ(image->texture, 0u);
    }
}

// Each file row holds its own row number, so the order is visible in every texel.
TEST(LoadPng, KeepsSizeOfNonPowerOfTwoPictureAndStoresBottomRowFirst) {
    PngFixture f{100, 60, PNG_COLOR_TYPE_RGB, 8, {}, {}, {}};
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            f.pixels.insert(f.pixels.end(), {static_cast<png_byte>(y), static_cast<png_byte>(x),
                                             static_cast<png_byte>(x + y)});
        }
    }
    const std::string path = makeTempDirectory("load_png_size") + "/wide.png";
    writePng(path, f);
    const std::unique_ptr<TextureImage> image = loadPng(path);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 100);
    EXPECT_EQ(image->height, 60);
    ASSERT_EQ(image->texels.size(), 100u * 60u * 3u);
    for (int row = 0; row < 60; ++row) {
        // Start of the texel in column 7: a stored row takes 100 * 3 = 300 bytes. Its first byte
        // is the file's row number, so stored row 0 must hold 59 and stored row 59 must hold 0.
        const size_t at = static_cast<size_t>(row) * 300 + 3 * 7;
        EXPECT_EQ(image->texels[at], 59 - row) << row;
        EXPECT_EQ(image->texels[at + 1], 7) << row;
    }
}

TEST(LoadPng, ReportsMissingAndInvalidFilesOnStandardError) {
    const std::string dir = makeTempDirectory("load_png_errors");
    writeBytes(dir + "/text.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '\n'});
    // Three bytes that agree with the PNG signature but stop before its full eight, so a short
    // read has to count as invalid too.
    writeBytes(dir + "/short.png", {0x89, 'P', 'N'});
    struct Case {
        std::string path;
        std::string line;
    };
    const std::vector<Case> cases = {
        {dir + "/missing.png", "error: couldn't open \"" + dir + "/missing.png\"!\n"},
        {dir + "/text.png", "error: \"" + dir + "/text.png\" is not a valid PNG image!\n"},
        {dir + "/short.png", "error: \"" + dir + "/short.png\" is not a valid PNG image!\n"},
    };
    for (const Case& c : cases) {
        // Capture starts anew for each file, and GoogleTest allows one stderr capture at a time,
        // so every start needs its matching GetCapturedStderr.
        testing::internal::CaptureStderr();
        const std::unique_ptr<TextureImage> image = loadPng(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(image, nullptr);
    }
}

// A valid signature and header followed by garbage goes through libpng's error jump.
TEST(LoadPng, CorruptDataAfterTheSignatureGivesNoPicture) {
    PngFixture f{16, 16, PNG_COLOR_TYPE_RGB, 8, std::vector<png_byte>(16 * 16 * 3, 77), {}, {}};
    const std::string dir = makeTempDirectory("load_png_corrupt");
    writePng(dir + "/good.png", f);
    std::FILE* file = std::fopen((dir + "/good.png").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    ASSERT_GT(bytes.size(), 60u);
    // The signature takes 8 bytes and the header chunk 25, so the first data chunk starts at 33
    // and its contents at 41. Starting at 45 leaves the chunk's length and type readable and
    // spoils the compressed data and all that follows. The cast keeps the low byte: 45 * 37 = 1665
    // gives 129.
    for (size_t i = 45; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(i * 37);
    }
    writeBytes(dir + "/bad.png", bytes);
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadPng(dir + "/bad.png"), nullptr);
    // Only some message is required, because its wording depends on where decoding stops.
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// The screens ask for their pictures on every pass: a picture that fails is tried
// again each time, but said once.
TEST(ScreenPicture, AFailureIsReportedOnceAndTriedAgainSilently) {
    namespace fs = std::filesystem;
    const std::string dir = makeTempDirectory("screen_picture");
    fs::create_directories(dir + "/img");
    std::ofstream(dir + "/img/0.png") << "not a png\n";
    const fs::path previous = fs::current_path();
    // The picture names are relative, so the lookup depends on the working directory. It is
    // process-wide, hence the restore at the end, before the directory is removed.
    fs::current_path(dir);
    struct Case {
        std::string name;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"img/0.png", "error: \"./img/0.png\" is not a valid PNG image!\n"},
        {"img/no-such-picture.png", "error: couldn't open \"img/no-such-picture.png\"!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new picture for each case, as the flag that silences repeats lives in it; one shared
        // by both would hide the second message.
        ScreenPicture picture;
        testing::internal::CaptureStderr();
        // Comparing the whole captured text with one line proves that passes two to five printed
        // nothing.
        for (int pass = 0; pass < 5; ++pass) loadScreenPicture(c.name, picture);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(picture.texture, 0u);
        EXPECT_TRUE(picture.failureReported);
    }
    fs::current_path(previous);
    fs::remove_all(dir);
}

// Covers a null pointer and a default-constructed image; both must give 0, and no OpenGL context
// is set up here.
TEST(MakeTexture, NoPictureGivesNoTexture) {
    EXPECT_EQ(makeTexture(nullptr), 0u);
    EXPECT_EQ(makeTexture(std::make_unique<TextureImage>()), 0u);
}

}  // namespace

namespace {

// Checks the real files, so replacing one with another size or without an alpha channel fails
// here.
TEST(ScreenPictures, ShippedPicturesAre128SquareWithAlpha) {
    for (const char* name : {"0.png", "1.png"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TextureImage> image =
            loadPng(sourceDirectory() + "/data/img/" + name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 128);
        EXPECT_EQ(image->height, 128);
        EXPECT_EQ(image->components, 4);
    }
}

}  // namespace
