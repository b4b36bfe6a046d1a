/*
 * Reads a PNG through libpng's row interface, keeping its header and, at 16 bits, its raw samples;
 * readStoredPng() owns the file and the libpng structures, while readRows() fills the result.
 */
#include "sixteen_bit_png.h"

#include <png.h>

#include <cstdio>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

bool readRows(png_structp png, png_infop info, StoredPng& stored) {
    // A libpng error in the calls below jumps back here, and the false return lets the caller free
    // its structures and close the file.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    stored.width = static_cast<int>(png_get_image_width(png, info));
    stored.height = static_cast<int>(png_get_image_height(png, info));
    stored.bitDepth = png_get_bit_depth(png, info);
    stored.colorType = png_get_color_type(png, info);
    // Other depths succeed with the header alone and leave samples as they were.
    if (stored.bitDepth != 16) return true;
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_byte> row(rowBytes);
    stored.samples.clear();
    stored.samples.reserve(rowBytes / 2 * stored.height);
    for (int y = 0; y < stored.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (size_t i = 0; i + 1 < rowBytes; i += 2) {
            // PNG stores the high byte first: 0x12, 0x34 becomes 0x1234.
            stored.samples.push_back(static_cast<std::uint16_t>(row[i] << 8 | row[i + 1]));
        }
    }
    return true;
}

}  // namespace

bool readStoredPng(const std::string& path, StoredPng& stored) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool read = false;
    if (info) {
        png_init_io(png, file);
        read = readRows(png, info, stored);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read;
}
