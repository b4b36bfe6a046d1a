/*
 * Reads the off-screen image from OpenGL as floats and converts it to a 16-bit picture.
 * readBackResultImage supplies the layout exportPicture expects: four floats a pixel, bottom row
 * first. It needs the image's context to be current, while exportPicture works on memory alone.
 */
#include "drawing/image_readback.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdint>

namespace mapvane_internal {

namespace {

constexpr double kSampleScale = 65535.0;

std::uint16_t sixteenBitSample(float value) {
    // Truncates instead of rounding: 0.5 gives 32767.5 and is stored as 32767. Values must lie in
    // 0..1 to fit the sample.
    return static_cast<std::uint16_t>(std::trunc(static_cast<double>(value) * kSampleScale));
}

}  // namespace

PngPicture exportPicture(const std::vector<float>& rgba, int width, int height) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = 3;
    picture.bitDepth = 16;
    picture.samples.resize(static_cast<size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        // Flips the picture: with height 100, target row 0 reads source row 99.
        const float* source = &rgba[static_cast<size_t>(height - 1 - row) * width * 4];
        std::uint16_t* target = &picture.samples[static_cast<size_t>(row) * width * 3];
        for (int x = 0; x < width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                target[x * 3 + channel] = sixteenBitSample(source[x * 4 + channel]);
            }
        }
    }
    return picture;
}

std::vector<float> readBackResultImage(const ResultImage& image) {
    std::vector<float> rgba(static_cast<size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_FLOAT, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return rgba;
}

}  // namespace mapvane_internal
