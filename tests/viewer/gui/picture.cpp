/*
 * Loads, saves and measures RGBA pictures held in memory. The measuring functions read pixels
 * through at() and alphaAt() and judge colours with nearColor() or isLight(). Those that take an
 * area clip it to the picture first, because the pixel accessors check no bounds themselves.
 */
#include "picture.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>

namespace mapvane_internal {}
using namespace mapvane_internal;

// The caller keeps x and y inside the picture. At a width of 10, (3, 2) is pixel 23 and starts at
// byte 92; widening y first keeps the product out of int range limits.
Rgb Picture::at(int x, int y) const {
    const std::uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Rgb{pixel[0], pixel[1], pixel[2]};
}

int Picture::alphaAt(int x, int y) const {
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
}

bool nearColor(const Rgb& actual, const Rgb& expected, int tolerance) {
    return std::abs(actual.red - expected.red) <= tolerance &&
           std::abs(actual.green - expected.green) <= tolerance &&
           std::abs(actual.blue - expected.blue) <= tolerance;
}

bool isLight(const Rgb& color) { return color.red > 150 && color.green > 150 && color.blue > 150; }

InkBounds findInk(const Picture& picture, const PixelBox& area) {
    // The box starts inside out, so the first light pixel sets all four edges; with none it stays
    // that way, and only count 0 tells the caller so.
    InkBounds ink;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, picture.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, picture.width); ++x) {
            if (!isLight(picture.at(x, y))) continue;
            ink.box.left = std::min(ink.box.left, x);
            ink.box.top = std::min(ink.box.top, y);
            ink.box.right = std::max(ink.box.right, x + 1);
            ink.box.bottom = std::max(ink.box.bottom, y + 1);
            ++ink.count;
        }
    }
    return ink;
}

int countNonBlack(const Picture& picture, const PixelBox& area) {
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, picture.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, picture.width); ++x) {
            if (!nearColor(picture.at(x, y), Rgb{}, 0)) ++count;
        }
    }
    return count;
}

double matchedShare(const Picture& screen, const Picture& image, int left, int top, int tolerance) {
    int opaque = 0;
    int matched = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.alphaAt(x, y) != 255) continue;
            ++opaque;
            const int sx = left + x;
            const int sy = top + y;
            // Already counted as opaque, a pixel off the screen is a miss: with 10 of 100 opaque
            // pixels outside, the share is at most 0.9.
            if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) continue;
            if (nearColor(screen.at(sx, sy), image.at(x, y), tolerance)) ++matched;
        }
    }
    return opaque == 0 ? 0.0 : static_cast<double>(matched) / opaque;
}

// A file whose header cannot be read leaves the picture untouched; a failure while decoding comes
// after its size and buffer were replaced.
bool loadPngFile(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set between the two read calls: it makes libpng deliver four bytes per pixel, and
    // PNG_IMAGE_SIZE takes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    const bool read = png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

bool savePngFile(const Picture& picture, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // Row stride 0 tells libpng the rows are packed without gaps, as rgba holds them.
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
}

int countColor(const Picture& picture, const PixelBox& area, const Rgb& color, int tolerance) {
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, picture.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, picture.width); ++x) {
            if (nearColor(picture.at(x, y), color, tolerance)) ++count;
        }
    }
    return count;
}
