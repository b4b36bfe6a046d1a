#include "drawing/font_manager.h"

#include <GL/glu.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace mapvane_internal {

namespace {

constexpr float kLineStepFactor = 0.63f;  // line step = font height / 0.63

// The lines of the text, split at each '\n', with every byte that has no glyph
// (128 and above) replaced by the placeholder.
std::vector<std::string> glyphLines(const char* text) {
    std::vector<std::string> lines(1);
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(static_cast<char>(byte < kGlyphCount ? byte : kPlaceholderCode));
        }
    }
    return lines;
}

struct TextPass {
    float x = 0.0f;
    float baseline = 0.0f;
    float lineStep = 0.0f;
    float grey = 1.0f;  // text colour, the same on red, green and blue
};

void drawLines(const FontData& font, const std::vector<std::string>& lines, const TextPass& pass) {
    glPushAttrib(GL_LIST_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glListBase(font.listBase);
    glColor3f(pass.grey, pass.grey, pass.grey);
    GLfloat entryModelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, entryModelView);
    for (size_t i = 0; i < lines.size(); ++i) {
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(pass.x, pass.baseline - static_cast<float>(i) * pass.lineStep, 0.0f);
        glMultMatrixf(entryModelView);
        glCallLists(static_cast<GLsizei>(lines[i].size()), GL_UNSIGNED_BYTE, lines[i].data());
        glPopMatrix();
    }
    glPopAttrib();
}

// An orthographic projection over the current viewport, so text is placed in its pixels.
void pushViewportProjection(GLint& viewportHeight, GLint& viewportBottom) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    viewportBottom = viewport[1];
    viewportHeight = viewport[3];
    glPushAttrib(GL_TRANSFORM_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(viewport[0], viewport[2], viewport[1], viewport[3]);
    glPopAttrib();
}

void popViewportProjection() {
    glPushAttrib(GL_TRANSFORM_BIT);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace

FontManager::~FontManager() {
    // The textures and lists go with the OpenGL context, which is gone by now.
    if (library != nullptr) {
        FT_Done_FreeType(library);
    }
}

void FontManager::draw(float x, float y, int fontIndex, const char* format, ...) {
    char text[kFormattedTextLimit + 1] = "";
    if (format != nullptr) {
        va_list values;
        va_start(values, format);
        // vsnprintf cuts the text at the buffer's end and always terminates it.
        std::vsnprintf(text, sizeof text, format, values);
        va_end(values);
    }
    drawPlain(x, y, fontIndex, text);
}

void FontManager::drawPlain(float x, float y, int fontIndex, const char* text) {
    const FontData& font = fonts[fontIndex == UV::kLargeFont ? UV::kLargeFont : UV::kSmallFont];
    const std::vector<std::string> lines = glyphLines(text != nullptr ? text : "");
    GLint viewportHeight = 0;
    GLint viewportBottom = 0;
    pushViewportProjection(viewportHeight, viewportBottom);
    const float baseline = static_cast<float>(viewportHeight - viewportBottom) - y;
    const float lineStep = font.height / kLineStepFactor;
    drawLines(font, lines, TextPass{x + 1.0f, baseline - 1.0f, lineStep, 0.0f});
    drawLines(font, lines, TextPass{x, baseline, lineStep, 1.0f});
    popViewportProjection();
}

}  // namespace mapvane_internal
