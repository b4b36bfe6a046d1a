// Where the window shows its result image, as the tests expect it: fitted into the
// view area from 8 pixels right of the panel's edge (x 284), left of the 150-pixel
// legend column and above the 106-pixel read-out; at 1x where it fits, centred, and else
// scaled down to fit, never cropped. Window pixels, y downward.
#pragma once

#include <algorithm>
#include <cmath>

#include "picture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

// The window opens with a client area of 1200 x 900 on the tests' screens.
inline PixelBox resultImageBox(int imageWidth, int imageHeight, int windowWidth = 1200,
                               int windowHeight = 900) {
    const int areaWidth = windowWidth - 284 - 150;
    const int areaHeight = windowHeight - 106;
    const float scale = std::min({1.0f, static_cast<float>(areaWidth) / imageWidth,
                                  static_cast<float>(areaHeight) / imageHeight});
    const int shownWidth = static_cast<int>(std::lround(scale * imageWidth));
    const int shownHeight = static_cast<int>(std::lround(scale * imageHeight));
    const int left = 284 + (areaWidth - shownWidth) / 2;
    const int top = (areaHeight - shownHeight) / 2;
    return PixelBox{left, top, left + shownWidth, top + shownHeight};
}
