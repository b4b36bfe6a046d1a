/*
 * Decodes a PNG file with libpng's simplified API into packed 8-bit RGB.
 */
#include "support/png_pixels.h"

#include <png.h>

#include <cstring>

bool readRgbPixels(const std::string& path, RgbPixels& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set before the size is taken, as PNG_IMAGE_SIZE depends on it: 10 x 4 pixels then need 120
    // bytes.
    image.format = PNG_FORMAT_RGB;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    const bool read = png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}
