// Pictures the GUI tests look at: screenshots of a window and the shipped PNGs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Rows top to bottom, four bytes per pixel (red, green, blue, alpha).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Rgb at(int x, int y) const;
    int alphaAt(int x, int y) const;
};

// Rectangle of pixels, right and bottom exclusive, y downward.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

bool nearColor(const Rgb& actual, const Rgb& expected, int tolerance);

// Light: text ink and its anti-aliased edge, as the fonts draw white over black.
bool isLight(const Rgb& color);

// Bounds of the light pixels inside `area`; count 0 when there are none.
struct InkBounds {
    PixelBox box{1 << 30, 1 << 30, -1, -1};
    int count = 0;
};
InkBounds findInk(const Picture& picture, const PixelBox& area);

// Pixels that are not black inside `area`.
int countNonBlack(const Picture& picture, const PixelBox& area);

// Share of the opaque pixels of `image` that `screen` shows within `tolerance`
// when the image's top-left corner lies at (left, top) of the screen.
double matchedShare(const Picture& screen, const Picture& image, int left, int top, int tolerance);

bool loadPngFile(const std::string& path, Picture& picture);
bool savePngFile(const Picture& picture, const std::string& path);

// Pixels within `tolerance` of `color` inside `area`.
int countColor(const Picture& picture, const PixelBox& area, const Rgb& color, int tolerance);
