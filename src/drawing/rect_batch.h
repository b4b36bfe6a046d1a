// A rectangle drawer for the map's many cell squares: filled rectangles are kept
// and sent to OpenGL as one vertex array by flush, in the order they were drawn,
// with the same triangles and colours RectManager draws one at a time. Whatever
// else is drawn must wait for a flush to keep the order.
#pragma once

#include <vector>

#include "toolkit/drawing_interfaces.h"
#include "toolkit/gl_rect_manager.h"

namespace mapvane_internal {

class RectBatch : public UV::RectManager {
  public:
    void setSize(int width, int height) override;
    void drawRect(const UV::Rect& rect) override;
    // Draws what was kept and empties the batch. Needs a current OpenGL context.
    void flush() override;

  private:
    void addVertex(UV::Color32 color, float x, float y);

    mapvane_internal::RectManager outlines;  // outlines are drawn at once, after a flush
    std::vector<float> positions;  // x, y per vertex
    std::vector<float> colors;     // red, green, blue per vertex
};

}  // namespace mapvane_internal
