// One character rasterised by FreeType into an anti-aliased grey bitmap, with the
// placement figures its display list needs. Needs no OpenGL.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace mapvane_internal {

struct GlyphBitmap {
    int width = 0;                    // w, pixels
    int rows = 0;                     // r, pixels
    int left = 0;                     // left bearing, pixels
    int top = 0;                      // bitmap top above the baseline, pixels
    int advance = 0;                  // horizontal advance in whole pixels
    std::vector<unsigned char> grey;  // width * rows, row 0 at the top
};

// The glyph of character `code` at the face's current size. A FreeType failure
// ends the program with its message.
GlyphBitmap rasteriseGlyph(FT_Face face, unsigned code);

// A hollow box one pixel thick, sized from the face's current em, so bytes without
// a glyph of their own show up as a visible mark.
GlyphBitmap placeholderGlyph(FT_Face face);

// Smallest power of two not below n (1 for 0 or 1).
int nextPowerOfTwo(int n);

// The texture image of a glyph: nextPowerOfTwo(width) x nextPowerOfTwo(rows)
// luminance-alpha texels, both channels the grey value, 0 outside the bitmap.
std::vector<unsigned char> glyphTexels(const GlyphBitmap& glyph, int& textureWidth,
                                       int& textureHeight);

}  // namespace mapvane_internal
