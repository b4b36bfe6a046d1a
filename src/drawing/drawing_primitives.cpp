/*
 * Draws lines and circles with OpenGL's immediate mode, so a context must be current when
 * drawPolyline or drawCircle is called. Points come in as surface pixels with y growing downward;
 * the vertex functions flip them against surfaceHeight, and sendVertices passes the result on.
 */
#include "drawing/drawing_primitives.h"

#include <GL/glew.h>

#include <cmath>

namespace mapvane_internal {

namespace {

constexpr float kPolylineWidth = 3.0f;
// Slightly less than pi / 180 (0.01745329), one degree in radians.
constexpr float kDegreeBelow = 0.017453277f;

void sendVertices(GLenum mode, const std::vector<GlVertex>& vertices) {
    glBegin(mode);
    for (const GlVertex& vertex : vertices) glVertex2f(vertex.x, vertex.y);
    glEnd();
}

void sendColor(std::uint32_t color) {
    // The colour is packed as 0xRRGGBB and bits above those are ignored: 0xFF8000 becomes 1.0,
    // 0.502 and 0.
    glColor3f(static_cast<float>((color >> 16) & 0xFFu) / 255.0f,
              static_cast<float>((color >> 8) & 0xFFu) / 255.0f,
              static_cast<float>(color & 0xFFu) / 255.0f);
}

}  // namespace

std::vector<GlVertex> polylineVertices(const std::vector<ImagePoint>& points, int surfaceHeight) {
    std::vector<GlVertex> vertices;
    vertices.reserve(points.size());
    const float surface = static_cast<float>(surfaceHeight);
    for (const ImagePoint& point : points) {
        // On a surface 600 high, a point 10 below the top gets y = 590.
        vertices.push_back({static_cast<float>(point.x), surface - static_cast<float>(point.y)});
    }
    return vertices;
}

std::vector<GlVertex> circleVertices(float radius, float cx, float cy, int surfaceHeight) {
    std::vector<GlVertex> vertices;
    vertices.reserve(kCircleVertices);
    const float surface = static_cast<float>(surfaceHeight);
    for (int k = 0; k < kCircleVertices; ++k) {
        const float angle = static_cast<float>(k) * kDegreeBelow;
        const float cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
        const float sine = static_cast<float>(std::sin(static_cast<double>(angle)));
        // Only the centre is flipped; the sine is added in the upward direction, so the vertices
        // run counterclockwise on screen from the rightmost point.
        vertices.push_back({cosine * radius + cx, sine * radius + surface - cy});
    }
    return vertices;
}

void drawPolyline(const std::vector<ImagePoint>& points, std::uint32_t color, int surfaceHeight) {
    // The width is OpenGL state and may not change between glBegin and glEnd, so it is set before
    // the vertices. It goes back to 1 afterwards because drawCircle sets no width and would
    // otherwise draw thick lines.
    glLineWidth(kPolylineWidth);
    sendColor(color);
    sendVertices(GL_LINE_STRIP, polylineVertices(points, surfaceHeight));
    glLineWidth(1.0f);
}

void drawCircle(float radius, float cx, float cy, int surfaceHeight, std::uint32_t color) {
    sendColor(color);
    // GL_LINE_LOOP joins the last vertex to the first, so the vertices need not repeat the
    // starting point.
    sendVertices(GL_LINE_LOOP, circleVertices(radius, cx, cy, surfaceHeight));
}

}  // namespace mapvane_internal
