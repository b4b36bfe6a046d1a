// Reading a drawn image back as the window's "Save Image..." writes it: RGBA floats
// from the framebuffer, turned into a 16-bit RGB picture, upright. The window's
// export and the pictures drawn without a window share it, so both give the same
// samples for the same image.
#pragma once

#include <vector>

#include "drawing/result_image.h"
#include "model/png_file.h"

namespace mapvane_internal {

// RGBA floats in 0..1 as OpenGL reads them (rows bottom row first) to a 16-bit RGB
// picture (rows top row first): each channel trunc(value x 65535), the product in
// double; alpha is dropped.
PngPicture exportPicture(const std::vector<float>& rgba, int width, int height);

// The off-screen image as RGBA floats, rows bottom row first; the window's
// framebuffer is bound again afterwards.
std::vector<float> readBackResultImage(const ResultImage& image);

}  // namespace mapvane_internal
