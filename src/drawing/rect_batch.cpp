/*
 * Turns filled rectangles into coloured triangle corners in two parallel arrays. setSize must come
 * before drawRect, because the corners are worked out from the surface height.
 */
#include "drawing/rect_batch.h"

#include <GL/glew.h>

namespace mapvane_internal {

void RectBatch::setSize(int width, int height) {
    UV::RectManager::setSize(width, height);
    outlines.setSize(width, height);
}

void RectBatch::addVertex(UV::Color32 color, float x, float y) {
    positions.push_back(x);
    positions.push_back(y);
    colors.push_back(static_cast<float>((color >> 16) & 0xFFu) / 255.0f);
    colors.push_back(static_cast<float>((color >> 8) & 0xFFu) / 255.0f);
    colors.push_back(static_cast<float>(color & 0xFFu) / 255.0f);
}

void RectBatch::drawRect(const UV::Rect& r) {
    if (!r.filled) {
        // The kept rectangles go out first; otherwise a later flush would paint them over this
        // outline.
        flush();
        outlines.drawRect(r);
        return;
    }
    forEachFilledCorner(r, static_cast<float>(surfaceHeight),
                        [this](UV::Color32 color, float x, float y) { addVertex(color, x, y); });
}

void RectBatch::flush() {
    if (positions.empty()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions.data());
    glColorPointer(3, GL_FLOAT, 0, colors.data());
    // Each vertex has two position floats, so 12 floats make 6 vertices, or two triangles.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions.size() / 2));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // OpenGL has read the client arrays by the time glDrawArrays returns, so they can be emptied.
    positions.clear();
    colors.clear();
}

}  // namespace mapvane_internal
