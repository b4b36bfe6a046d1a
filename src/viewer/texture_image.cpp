/*
 * Reads PNG files through libpng into tightly packed 8-bit texels and turns them into mipmapped
 * OpenGL textures. readPng opens the file, checks its signature and decodes under a setjmp guard,
 * and a PngRead holds all the resources so that every early return releases them. A failure comes
 * back as a null image with a ready error line, which loadPng prints at once and loadScreenPicture
 * prints once per picture.
 */
#include "viewer/texture_image.h"

#include <GL/glu.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "config/shipped_data.h"

namespace mapvane_internal {

namespace {

constexpr size_t kSignatureBytes = 8;

// Everything a read owns, on the heap so that libpng's error jump finds it intact.
struct PngRead {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::unique_ptr<TextureImage> image;
    std::vector<png_bytep> rows;
    std::string path;
    std::string failure;  // the error line, once something failed

    // The libpng structures go before the file they read from. The info pointer is passed only if
    // it was created, since readPng can stop between the two creations.
    ~PngRead() {
        if (png != nullptr) {
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        }
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};

// Moves the file position past the signature, which decode has to tell libpng. A file shorter than
// eight bytes fails the count test.
bool hasPngSignature(std::FILE* file) {
    png_byte signature[kSignatureBytes] = {};
    const size_t got = std::fread(signature, 1, kSignatureBytes, file);
    return got == kSignatureBytes && png_sig_cmp(signature, 0, kSignatureBytes) == 0;
}

// Ask libpng for 8-bit channels: palette to RGB, low-depth grey to 8 bits,
// transparency to alpha, 16-bit stripped, other low depths unpacked.
void requestEightBitChannels(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        png_set_strip_16(png);
    } else if (bitDepth < 8) {
        png_set_packing(png);
    }
    // Makes libpng report the format after the conversions. A palette image with transparency now
    // reads as RGBA, so the colour type that decode asks for next matches the bytes delivered.
    png_read_update_info(png, info);
}

// Palette images have become RGB or RGBA by now, so the default case is RGBA. With 8-bit channels,
// components is also the number of bytes per pixel, which readPixels relies on.
void setPixelFormat(int colorType, TextureImage& image) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
            image.format = GL_LUMINANCE;
            image.components = 1;
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            image.format = GL_LUMINANCE_ALPHA;
            image.components = 2;
            break;
        case PNG_COLOR_TYPE_RGB:
            image.format = GL_RGB;
            image.components = 3;
            break;
        default:
            image.format = GL_RGBA;
            image.components = 4;
            break;
    }
}

// File row i goes to texel row height - 1 - i: the picture is stored bottom row first.
void readPixels(PngRead& read) {
    TextureImage& image = *read.image;
    // Rows have no padding. An RGB image 3 wide and 2 high has 9 bytes per row and 18 in all; file
    // row 0 goes to offset 9 and row 1 to offset 0. OpenGL takes the first stored row as the
    // bottom one, so the picture stands upright.
    const size_t rowBytes =
        static_cast<size_t>(image.width) * static_cast<size_t>(image.components);
    // The buffer gets its full size before row pointers are taken, because a later resize could
    // move it and leave them dangling.
    image.texels.resize(rowBytes * static_cast<size_t>(image.height));
    read.rows.resize(static_cast<size_t>(image.height));
    for (int i = 0; i < image.height; ++i) {
        read.rows[static_cast<size_t>(i)] =
            image.texels.data() + rowBytes * static_cast<size_t>(image.height - 1 - i);
    }
    png_read_image(read.png, read.rows.data());
    png_read_end(read.png, nullptr);
}

void decode(PngRead& read) {
    png_init_io(read.png, read.file);
    // hasPngSignature has consumed these bytes; without this call libpng would look for the
    // signature again and reject the file.
    png_set_sig_bytes(read.png, static_cast<int>(kSignatureBytes));
    png_read_info(read.png, read.info);
    requestEightBitChannels(read.png, read.info);
    read.image->width = static_cast<int>(png_get_image_width(read.png, read.info));
    read.image->height = static_cast<int>(png_get_image_height(read.png, read.info));
    setPixelFormat(png_get_color_type(read.png, read.info), *read.image);
    readPixels(read);
}

// libpng's complaint becomes the failure line; the jump lands in decodeGuarded.
[[noreturn]] void keepPngError(png_structp png, png_const_charp message) {
    // The error pointer is the PngRead that readPng passed when it created the read structure.
    // libpng requires an error handler not to return, hence the jump.
    PngRead& read = *static_cast<PngRead*>(png_get_error_ptr(png));
    read.failure = "error: \"" + read.path + "\" could not be decoded: " + message + "\n";
    png_longjmp(png, 1);
}

void dropPngWarning(png_structp, png_const_charp) {}

bool decodeGuarded(PngRead& read) {
    // The jump target is valid only while this function's frame is live, so setjmp must stay in
    // the function that calls decode. A jump skips destructors on its way, which is why the row
    // list and the texels belong to PngRead and not to locals of the decoding functions.
    if (setjmp(png_jmpbuf(read.png)) != 0) {
        return false;
    }
    decode(read);
    return true;
}

}  // namespace

std::unique_ptr<TextureImage> readPng(const std::string& path, std::string& failure) {
    PngRead read;
    read.path = path;
    read.file = std::fopen(path.c_str(), "rb");
    if (read.file == nullptr) {
        failure = "error: couldn't open \"" + path + "\"!\n";
        return nullptr;
    }
    if (!hasPngSignature(read.file)) {
        failure = "error: \"" + path + "\" is not a valid PNG image!\n";
        return nullptr;
    }
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, keepPngError, dropPngWarning);
    if (read.png != nullptr) read.info = png_create_info_struct(read.png);
    if (read.png == nullptr || read.info == nullptr) {
        failure = "error: out of memory reading \"" + path + "\"!\n";
        return nullptr;
    }
    read.image = std::make_unique<TextureImage>();
    if (!decodeGuarded(read)) {
        failure = read.failure;
        return nullptr;
    }
    // The image is moved out before PngRead's destructor closes the file and frees libpng's
    // structures.
    return std::move(read.image);
}

std::unique_ptr<TextureImage> loadPng(const std::string& path) {
    std::string failure;
    std::unique_ptr<TextureImage> image = readPng(path, failure);
    if (image == nullptr) std::fputs(failure.c_str(), stderr);
    return image;
}

GLuint makeTexture(std::unique_ptr<TextureImage> image) {
    if (image == nullptr || image->texels.empty()) {
        return 0;
    }
    glGenTextures(1, &image->texture);
    glBindTexture(GL_TEXTURE_2D, image->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint savedAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    // The default alignment of 4 would make OpenGL expect 12 bytes for a 9-byte row and shear the
    // picture. The earlier value is put back afterwards for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Builds the smaller levels that the mipmapped minifying filter needs; without them the
    // texture would be incomplete.
    gluBuild2DMipmaps(GL_TEXTURE_2D, image->components, image->width, image->height, image->format,
                      GL_UNSIGNED_BYTE, image->texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
    return image->texture;
}

void loadScreenPicture(const std::string& name, ScreenPicture& picture) {
    // A loaded picture is kept, so repeated calls cost nothing; a failed one is searched for and
    // read again, but reported only once.
    if (picture.texture != 0) return;
    std::string path = findShippedFile(name, shippedDataFolders());
    // Found nowhere: the error names the file as the working directory would hold it.
    if (path.empty()) path = name;
    std::string failure;
    picture.texture = makeTexture(readPng(path, failure));
    if (picture.texture != 0 || picture.failureReported) return;
    // An empty failure line means that the file was read but gave no texture.
    std::fputs(
        failure.empty() ? ("error: \"" + path + "\" holds no pixels!\n").c_str() : failure.c_str(),
        stderr);
    picture.failureReported = true;
}

void loadScreenImages(ScreenPicture& welcome, ScreenPicture& loading) {
    loadScreenPicture("img/0.png", welcome);
    loadScreenPicture("img/1.png", loading);
}

}  // namespace mapvane_internal
