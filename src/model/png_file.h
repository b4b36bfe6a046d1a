// Writing PNG files: the layer pictures of the headless report and the exported
// result image. One plain picture record, written through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/atomic_file.h"

namespace mapvane_internal {

struct PngPicture {
    int width = 0;     // pixels, > 0
    int height = 0;    // pixels, > 0
    int channels = 1;  // 1 grey, 3 RGB
    int bitDepth = 8;  // 8 (samples 0..255) or 16 (samples 0..65535)
    // width * height * channels samples, rows top row first, as a PNG stores them.
    std::vector<std::uint16_t> samples;
    // True: a low zlib level and the "up" row filter instead of libpng's search over
    // all five, for large pictures of flat-colour squares, whose rows repeat. Only the file's size
    // and the time to write it change, never the pixels.
    bool fastWrite = false;
};

// Writes the picture to the target, replacing a file that is there only once the
// whole picture is written (atomic_file.h). False, with the reason in `error`, when
// the picture is malformed or the file cannot be written; the old file then stays.
bool writePngFile(const FileTarget& target, const PngPicture& picture, std::string& error);
bool writePngFile(const std::string& path, const PngPicture& picture, std::string& error);

}  // namespace mapvane_internal
