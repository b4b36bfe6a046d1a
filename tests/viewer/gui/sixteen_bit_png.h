// Reading an exported PNG as it is stored: its header and its 16-bit samples, with
// no conversion (libpng's simplified reader would re-encode 16-bit samples).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StoredPng {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;  // PNG_COLOR_TYPE_RGB is 2
    // width * height * channels samples, rows top first; only for 16-bit files.
    std::vector<std::uint16_t> samples;
};

bool readStoredPng(const std::string& path, StoredPng& png);
