// Where the welcome and loading screens place their pictures, in window pixels
// with y growing upward (OpenGL's window coordinates). Halves truncate toward zero.
#pragma once

namespace mapvane_internal {

struct PixelPoint {
    int x = 0;
    int y = 0;
};

constexpr int kScreenPictureSize = 128;
constexpr int kPanelWidth = 270;  // the control panel left of the result image

// Lower-left corner of the welcome picture: one picture width left of centre.
PixelPoint welcomePictureCorner(int windowWidth, int windowHeight);

// The loading picture bobs up and down by at most 16 pixels with the frame count.
PixelPoint loadingPictureCorner(int windowWidth, int windowHeight, int loadingFrames);

// The centre of the window, where both screens start their two lines of text
// (in downward y, as text is placed).
PixelPoint screenTextOrigin(int windowWidth, int windowHeight);

}  // namespace mapvane_internal
