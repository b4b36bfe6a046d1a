// The two narrow interfaces the toolkit draws through. Their OpenGL
// implementations are ::RectManager and ::FontManager; tests substitute recorders.
#pragma once

#include <cstdint>

#include "toolkit/rect.h"

namespace mapvane_internal {

namespace UV {

class RectManager {
  public:
    virtual ~RectManager() = default;
    // The size of the surface being drawn on; only the height is used, to turn the
    // callers' downward y into OpenGL's upward y. Stored as 16-bit values.
    virtual void setSize(int width, int height) {
        surfaceWidth = static_cast<std::uint16_t>(width);
        surfaceHeight = static_cast<std::uint16_t>(height);
    }
    virtual void drawRect(const Rect& rect) = 0;
    // Sends what the drawer has kept back, before anything else is drawn with
    // OpenGL; a drawer that draws each rectangle at once keeps nothing.
    virtual void flush() {}

    std::uint16_t surfaceWidth = 0;
    std::uint16_t surfaceHeight = 0;
};

// The two fonts text is drawn in, by their fontIndex.
constexpr int kLargeFont = 0;  // size 16: titles, captions
constexpr int kSmallFont = 1;  // size 10: figures, labels

class FontManager {
  public:
    virtual ~FontManager() = default;
    // printf-style text at (x, y) pixels from the top-left of the current viewport,
    // y being the baseline of the first line. fontIndex kLargeFont is the size-16
    // font, any other value the size-10 font. Text from outside the program never
    // goes here as the format: use drawPlain.
    virtual void draw(float x, float y, int fontIndex, const char* format, ...)
        __attribute__((format(printf, 5, 6))) = 0;
    // The same placement for text drawn exactly as it stands (map names, paths).
    virtual void drawPlain(float x, float y, int fontIndex, const char* text) = 0;
};

}  // namespace UV

}  // namespace mapvane_internal
