// The whole result image, drawn into whatever framebuffer is bound: the window's
// off-screen image, or a headless context's. Needs a current OpenGL context and
// nothing of a window.
#pragma once

#include "drawing/result_scene.h"
#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

// An orthographic projection over width x height pixels, y upward; undone by
// popProjection.
void pushPixelProjection(int width, int height);
void popProjection();

// Clears the bound framebuffer's width x height pixels to black and draws the
// scene's summary and, for an analysed map, the views its view state switches on.
void drawResultImageContents(const ResultScene& scene, UV::FontManager& fonts,
                             UV::RectManager& rects, int width, int height);

}  // namespace mapvane_internal
