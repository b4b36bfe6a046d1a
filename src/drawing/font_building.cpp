// Building the two fonts: fontconfig finds the file, FreeType rasterises every
// character once, and each glyph becomes a texture and a display list.
// GLEW before any other OpenGL header.
#include <GL/glew.h>

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>

#include "drawing/font_manager.h"
#include "drawing/glyph_bitmap.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

constexpr const char* kFontFamily = "Arial";
constexpr unsigned kDotsPerInch = 96;
constexpr float kLargeFontSize = 16.0f;
constexpr float kSmallFontSize = 10.0f;

// Writes the padded texture size into textureWidth and textureHeight, which recordGlyphList later
// needs to work out how much of the texture the glyph covers.
void uploadGlyphTexture(GLuint texture, const GlyphBitmap& glyph, int& textureWidth,
                        int& textureHeight) {
    const std::vector<unsigned char> texels = glyphTexels(glyph, textureWidth, textureHeight);
    // The unpack alignment is state of the whole context, so the caller's value is read here and
    // put back after the upload.
    GLint savedAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    // Rows of one-texel-wide glyphs are two bytes long, not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded. OpenGL's default minifying filter expects mipmaps and would leave
    // the texture incomplete, so the filter has to be set explicitly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
}

// The list draws the glyph's quad with its baseline at the current origin, then
// moves the origin right by the advance, so a line is one list call over its bytes.
void recordGlyphList(GLuint list, GLuint texture, const GlyphBitmap& glyph, int textureWidth,
                     int textureHeight) {
    const float w = static_cast<float>(glyph.width);
    const float r = static_cast<float>(glyph.rows);
    // The glyph fills only the top-left part of its padded texture. A glyph 9 wide in a texture 16
    // wide gives s = 0.5625; an empty glyph has a 1 x 1 texture and gives 0, so there is no
    // division by zero.
    const float s = w / static_cast<float>(textureWidth);
    const float t = r / static_cast<float>(textureHeight);
    glNewList(list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPushMatrix();
    // Puts the quad's lower edge at top - rows relative to the baseline: top 12 with 15 rows
    // starts it at -3, so a descender hangs below the line.
    glTranslatef(static_cast<float>(glyph.left), static_cast<float>(glyph.top) - r, 0.0f);
    glBegin(GL_QUADS);
    // Bitmap row 0 is the top row and is uploaded first, at t = 0, so t = 0 belongs to the quad's
    // upper edge y = r. Swapping the two would draw the letters upside down.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, r);
    glTexCoord2f(0.0f, t);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(s, t);
    glVertex2f(w, 0.0f);
    glTexCoord2f(s, 0.0f);
    glVertex2f(w, r);
    glEnd();
    // The pop removes the bearing offset before the advance is applied. The advance stays outside
    // the push and pop because it must remain in the matrix for the next character's list.
    glPopMatrix();
    glTranslatef(static_cast<float>(glyph.advance), 0.0f, 0.0f);
    glEndList();
}

void buildGlyph(FT_Face face, unsigned code, FontData& font) {
    const GlyphBitmap glyph =
        code == kPlaceholderCode ? placeholderGlyph(face) : rasteriseGlyph(face, code);
    int textureWidth = 1;
    int textureHeight = 1;
    uploadGlyphTexture(font.textures[code], glyph, textureWidth, textureHeight);
    // List number listBase + code lets glCallLists take text bytes directly as offsets once
    // glListBase is set to listBase.
    recordGlyphList(font.listBase + code, font.textures[code], glyph, textureWidth, textureHeight);
}

[[noreturn]] void fontFileFailure() {
    fatalError("FT_New_Face failed (there is probably a problem with your font file)\n");
}

}  // namespace

// Fontconfig answers with its closest match, so the path may belong to another family when the
// wanted one is not installed.
std::string findFontFile(const char* family) {
    if (!FcInit()) {
        return std::string();
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (pattern == nullptr) {
        return std::string();
    }
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to the match pattern, so it is copied into path before that pattern
        // is destroyed.
        path = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

void buildFont(FT_Library library, const std::string& fontPath, float size, FontData& font) {
    FT_Face face = nullptr;
    // An empty path from findFontFile ends in the same message as a file FreeType cannot open.
    if (fontPath.empty() || FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        fontFileFailure();
    }
    font.height = size;
    // FreeType takes sizes in 1/64 point: 16 becomes 1024. At 96 dots per inch that is 16 x 96 /
    // 72 = 21.33 pixels, so the em is larger than font.height, which keeps the plain 16 for the
    // line step.
    const FT_F26Dot6 charSize = static_cast<FT_F26Dot6>(size * 64.0f);
    FT_Set_Char_Size(face, charSize, charSize, kDotsPerInch, kDotsPerInch);
    font.listBase = glGenLists(kGlyphCount);
    glGenTextures(kGlyphCount, font.textures);
    for (unsigned code = 0; code < static_cast<unsigned>(kGlyphCount); ++code) {
        buildGlyph(face, code, font);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // The face can go now because the textures and lists hold everything drawing needs; the
    // library stays open in the FontManager.
    FT_Done_Face(face);
}

void buildFonts(FontManager& fontManager) {
    // The library handle doubles as the built flag, so a repeated call makes no second set of
    // textures and lists.
    if (fontManager.library != nullptr) {
        return;
    }
    if (FT_Init_FreeType(&fontManager.library) != 0) {
        fontManager.library = nullptr;
        fatalError("FT_Init_FreeType failed\n");
    }
    const std::string fontPath = findFontFile(kFontFamily);
    buildFont(fontManager.library, fontPath, kLargeFontSize, fontManager.fonts[UV::kLargeFont]);
    buildFont(fontManager.library, fontPath, kSmallFontSize, fontManager.fonts[UV::kSmallFont]);
}

}  // namespace mapvane_internal
