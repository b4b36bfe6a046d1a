// Text in the window: two bitmap fonts rasterised once at start with FreeType
// from the TrueType file fontconfig matches for "Arial", one texture and one
// display list per character code 0 to 127. Every text is drawn twice, a black
// shadow one pixel right and down, then white, and may span several lines.
//
// Needs a current OpenGL context for building and drawing.
#pragma once

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

constexpr int kGlyphCount = 128;
// Bytes 128 and above have no glyph of their own and draw as this code's glyph,
// which holds a hollow box.
constexpr unsigned char kPlaceholderCode = 127;
// Formatted text is cut to this many bytes; plain text is drawn whole.
constexpr int kFormattedTextLimit = 255;

struct FontData {
    float height = 0.0f;  // nominal size in pixels
    GLuint textures[kGlyphCount] = {};
    GLuint listBase = 0;  // first of kGlyphCount consecutive display lists
};

class FontManager : public UV::FontManager {
  public:
    ~FontManager() override;
    void draw(float x, float y, int fontIndex, const char* format, ...) override
        __attribute__((format(printf, 5, 6)));
    void drawPlain(float x, float y, int fontIndex, const char* text) override;

    // Set once the fonts are built; the fonts are built only while it is unset.
    FT_Library library = nullptr;
    FontData fonts[2];  // UV::kLargeFont of size 16, UV::kSmallFont of size 10
};

// The path of the TrueType file fontconfig matches for the family; empty when none.
std::string findFontFile(const char* family);
// Starts FreeType and builds both fonts (UV::kLargeFont, UV::kSmallFont), unless the
// library is already started. Any FreeType failure ends the program.
void buildFonts(FontManager& fontManager);
// One font of `size` pixels from the face of fontPath, with the library started.
void buildFont(FT_Library library, const std::string& fontPath, float size, FontData& font);

}  // namespace mapvane_internal
