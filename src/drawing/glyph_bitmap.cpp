/*
 * Turns one character of a FreeType face into pixels that can be uploaded as a texture. A glyph is
 * either rendered by FreeType or drawn as a box by hand, and both ways fill the same GlyphBitmap,
 * so later steps need not tell them apart. glyphTexels then pads that bitmap to power-of-two sides
 * and doubles each grey value into luminance and alpha. The face must already have its size set,
 * since both ways take their dimensions from it.
 */
#include "drawing/glyph_bitmap.h"

#include FT_GLYPH_H

#include <cstdlib>

#include "model/log.h"

namespace mapvane_internal {

namespace {

// Copies the rendered bitmap row by row through its pitch, which may exceed the width.
void copyBitmap(const FT_Bitmap& bitmap, GlyphBitmap& glyph) {
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.grey.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows), 0);
    const int pitch = std::abs(bitmap.pitch);
    for (int j = 0; j < glyph.rows; ++j) {
        for (int i = 0; i < glyph.width; ++i) {
            glyph.grey[static_cast<size_t>(i + j * glyph.width)] = bitmap.buffer[i + j * pitch];
        }
    }
}

}  // namespace

GlyphBitmap rasteriseGlyph(FT_Face face, unsigned code) {
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_DEFAULT) != 0) {
        fatalError("FT_Load_Glyph failed\n");
    }
    FT_Glyph glyphObject = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyphObject) != 0) {
        fatalError("FT_Get_Glyph failed\n");
    }
    GlyphBitmap glyph;
    // The last argument makes FreeType destroy the outline glyph and put the bitmap glyph in its
    // place, so the single FT_Done_Glyph below frees whichever one is held. If rendering fails,
    // the bitmap stays empty but the advance is still set.
    if (FT_Glyph_To_Bitmap(&glyphObject, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyphObject);
        copyBitmap(bitmapGlyph->bitmap, glyph);
        glyph.left = bitmapGlyph->left;
        glyph.top = bitmapGlyph->top;
    }
    // The advance is in 1/64 pixel and the fraction is dropped: 730 gives 11.
    glyph.advance = static_cast<int>(face->glyph->advance.x / 64);
    FT_Done_Glyph(glyphObject);
    return glyph;
}

GlyphBitmap placeholderGlyph(FT_Face face) {
    const int em = static_cast<int>(face->size->metrics.y_ppem);
    GlyphBitmap glyph;
    // An em of 21 pixels gives a box 10 wide and 14 high with an advance of 12. The minimum of 3 x
    // 4 keeps a hollow inside at tiny sizes.
    glyph.width = em / 2 > 3 ? em / 2 : 3;
    glyph.rows = em * 2 / 3 > 4 ? em * 2 / 3 : 4;
    glyph.left = 1;
    // With top equal to rows, the box stands on the baseline.
    glyph.top = glyph.rows;
    glyph.advance = glyph.width + 2;
    glyph.grey.assign(static_cast<size_t>(glyph.width * glyph.rows), 0);
    for (int j = 0; j < glyph.rows; ++j) {
        for (int i = 0; i < glyph.width; ++i) {
            const bool edge = i == 0 || j == 0 || i == glyph.width - 1 || j == glyph.rows - 1;
            glyph.grey[static_cast<size_t>(i + j * glyph.width)] = edge ? 255 : 0;
        }
    }
    return glyph;
}

int nextPowerOfTwo(int n) {
    int power = 1;
    while (power < n) {
        power *= 2;
    }
    return power;
}

std::vector<unsigned char> glyphTexels(const GlyphBitmap& glyph, int& textureWidth,
                                       int& textureHeight) {
    textureWidth = nextPowerOfTwo(glyph.width);
    textureHeight = nextPowerOfTwo(glyph.rows);
    std::vector<unsigned char> texels(static_cast<size_t>(textureWidth * textureHeight) * 2, 0);
    for (int j = 0; j < glyph.rows; ++j) {
        for (int i = 0; i < glyph.width; ++i) {
            const unsigned char value = glyph.grey[static_cast<size_t>(i + j * glyph.width)];
            // The target steps by the texture's width and the source by the glyph's. Mixing them
            // up would shear the picture whenever the two differ.
            const size_t at = static_cast<size_t>(i + j * textureWidth) * 2;
            texels[at] = value;
            texels[at + 1] = value;
        }
    }
    return texels;
}

}  // namespace mapvane_internal
