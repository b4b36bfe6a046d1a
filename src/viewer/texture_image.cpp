#include "viewer/texture_image.h"

#include <GL/glu.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

constexpr size_t kSignatureBytes = 8;

// Everything a read owns, on the heap so that libpng's error jump finds it intact.
struct PngRead {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::unique_ptr<TextureImage> image;
    std::vector<png_bytep> rows;

    ~PngRead() {
        if (png != nullptr) {
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        }
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};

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
    png_read_update_info(png, info);
}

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
    const size_t rowBytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.components);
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
    png_set_sig_bytes(read.png, static_cast<int>(kSignatureBytes));
    png_read_info(read.png, read.info);
    requestEightBitChannels(read.png, read.info);
    read.image->width = static_cast<int>(png_get_image_width(read.png, read.info));
    read.image->height = static_cast<int>(png_get_image_height(read.png, read.info));
    setPixelFormat(png_get_color_type(read.png, read.info), *read.image);
    readPixels(read);
}

// libpng's own error handler prints its message and jumps back here.
bool decodeGuarded(PngRead& read) {
    if (setjmp(png_jmpbuf(read.png)) != 0) {
        return false;
    }
    decode(read);
    return true;
}

}  // namespace

std::unique_ptr<TextureImage> loadPng(const std::string& path) {
    PngRead read;
    read.file = std::fopen(path.c_str(), "rb");
    if (read.file == nullptr) {
        std::fprintf(stderr, "error: couldn't open \"%s\"!\n", path.c_str());
        return nullptr;
    }
    if (!hasPngSignature(read.file)) {
        std::fprintf(stderr, "error: \"%s\" is not a valid PNG image!\n", path.c_str());
        return nullptr;
    }
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (read.png == nullptr) {
        return nullptr;
    }
    read.info = png_create_info_struct(read.png);
    if (read.info == nullptr) {
        return nullptr;
    }
    read.image = std::make_unique<TextureImage>();
    if (!decodeGuarded(read)) {
        return nullptr;
    }
    return std::move(read.image);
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, image->components, image->width, image->height,
                      image->format, GL_UNSIGNED_BYTE, image->texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
    return image->texture;
}

void loadScreenImages(GLuint& welcomeTexture, GLuint& loadingTexture) {
    if (welcomeTexture == 0) {
        welcomeTexture = makeTexture(loadPng("img/0.png"));
    }
    if (loadingTexture == 0) {
        loadingTexture = makeTexture(loadPng("img/1.png"));
    }
}
