/*
 * Places the welcome and loading pictures and their text from the client size alone; the loading
 * corner is the welcome corner with a sine added to its height.
 */
#include "viewer/screen_layout.h"

#include <cmath>

namespace mapvane_internal {

namespace {

constexpr float kBobRate = 0.01f;
constexpr int kBobHeight = 16;

}  // namespace

PixelPoint welcomePictureCorner(int windowWidth, int windowHeight) {
    return PixelPoint{(windowWidth - kScreenPictureSize) / 2 - kScreenPictureSize,
                      (windowHeight - kScreenPictureSize) / 2};
}

PixelPoint loadingPictureCorner(int windowWidth, int windowHeight, int loadingFrames) {
    PixelPoint corner = welcomePictureCorner(windowWidth, windowHeight);
    const float phase = kBobRate * static_cast<float>(loadingFrames);
    const float rise = static_cast<float>(std::sin(static_cast<double>(phase)));
    // The cast truncates toward zero: frame 157 gives phase 1.57 and 15.99 pixels, so 15.
    corner.y += static_cast<int>(static_cast<float>(kBobHeight) * rise);
    return corner;
}

PixelPoint screenTextOrigin(int windowWidth, int windowHeight) {
    return PixelPoint{windowWidth / 2, windowHeight / 2};
}

}  // namespace mapvane_internal
