/*
 * Draws each rectangle at once with OpenGL begin/end calls, choosing triangles or a line loop by
 * the filled flag; surfaceHeight must be set first, since it turns downward y upward.
 */
#include "toolkit/gl_rect_manager.h"

#include <GL/glew.h>

namespace mapvane_internal {

namespace {

void sendColor(UV::Color32 color) {
    glColor3f(static_cast<float>((color >> 16) & 0xFFu) / 255.0f,
              static_cast<float>((color >> 8) & 0xFFu) / 255.0f,
              static_cast<float>(color & 0xFFu) / 255.0f);
}

void sendVertex(UV::Color32 color, float x, float y) {
    // A vertex takes the colour current when it is sent, so the colour goes first.
    sendColor(color);
    glVertex2f(x, y);
}

void drawFilled(const UV::Rect& r, float surfaceHeight) {
    glBegin(GL_TRIANGLES);
    forEachFilledCorner(r, surfaceHeight, sendVertex);
    glEnd();
}

void drawOutline(const UV::Rect& r, float surfaceHeight) {
    const float left = static_cast<float>(r.left) - 0.5f;
    const float right = static_cast<float>(r.right) - 0.5f;
    // On a surface 600 high, a top of 10 becomes 589.5.
    const float top = surfaceHeight - static_cast<float>(r.top) - 0.5f;
    const float bottom = surfaceHeight - static_cast<float>(r.bottom) - 0.5f;
    glBegin(GL_LINE_LOOP);
    // The corners run round the edge; another order could draw diagonals.
    sendVertex(r.topLeftColor, left, top);
    sendVertex(r.bottomLeftColor, left, bottom);
    sendVertex(r.bottomRightColor, right, bottom);
    sendVertex(r.topRightColor, right, top);
    glEnd();
}

}  // namespace

void RectManager::drawRect(const UV::Rect& rect) {
    const float height = static_cast<float>(surfaceHeight);
    if (rect.filled) {
        drawFilled(rect, height);
    } else {
        drawOutline(rect, height);
    }
}

}  // namespace mapvane_internal
