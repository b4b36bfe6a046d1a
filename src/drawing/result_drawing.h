// The whole result image, drawn into whatever framebuffer is bound: the window's
// off-screen image, or a headless context's. Needs a current OpenGL context and
// nothing of a window.
#pragma once

#include "toolkit/drawing_interfaces.h"

// An orthographic projection over width x height pixels, y upward; undone by
// popProjection.
void pushPixelProjection(int width, int height);
void popProjection();

// Clears the bound framebuffer's width x height pixels to black and draws the
// summary and, for an analysed map, the views the view state switches on, from the
// published results.
void drawResultImageContents(UV::FontManager& fonts, UV::RectManager& rects, int width, int height);
