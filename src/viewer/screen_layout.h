// Where the screens place their pictures and the result image, in window pixels
// with y growing upward (OpenGL's window coordinates). Halves truncate toward zero.
#pragma once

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

// Lower-left corner of the result image, centred in the area right of the panel;
// a window too small lets it spill past the edges.
PixelPoint resultImageCorner(int windowWidth, int windowHeight, int imageWidth,
                             int imageHeight);

// The centre of the window, where both screens start their two lines of text
// (in downward y, as text is placed).
PixelPoint screenTextOrigin(int windowWidth, int windowHeight);
