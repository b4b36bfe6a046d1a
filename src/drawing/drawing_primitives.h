// The two line primitives of the map views, drawn with OpenGL straight into the
// current surface: a thick open polyline (the read-out's paths) and a white circle
// (a watchtower's vision). Callers give image pixels with y downward; the vertices
// turn them upward with the surface height of the rectangle drawer.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/image_layout.h"

namespace mapvane_internal {

struct GlVertex {
    float x = 0.0f;
    float y = 0.0f;
};

constexpr int kCircleVertices = 360;

// (x, S - y) for every point, in order, S being the surface height.
std::vector<GlVertex> polylineVertices(const std::vector<ImagePoint>& points, int surfaceHeight);

// kCircleVertices points of a closed loop; vertex k at the angle k x 0.017453277
// radians (a float slightly below a degree), sine and cosine in double rounded to float.
std::vector<GlVertex> circleVertices(float radius, float cx, float cy, int surfaceHeight);

// One open line strip three pixels wide in the colour's red, green and blue bytes;
// the line width is 1 again afterwards.
void drawPolyline(const std::vector<ImagePoint>& points, std::uint32_t color, int surfaceHeight);

// A closed line loop of circleVertices in the colour's red, green and blue bytes
// (white unless given).
void drawCircle(float radius, float cx, float cy, int surfaceHeight,
                std::uint32_t color = 0xFFFFFFu);

}  // namespace mapvane_internal
