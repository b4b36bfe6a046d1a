// Reading a PNG file's pixels as 8-bit RGB, for tests that look at pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top first
    std::array<int, 3> at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// False when the file cannot be read as a PNG.
bool readRgbPixels(const std::string& path, RgbPixels& pixels);
