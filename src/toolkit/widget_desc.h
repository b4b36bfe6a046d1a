// The creation record of a switch or a button, passed by value and copied whole.
#pragma once

#include <cstdint>

namespace mapvane_internal {

namespace UV {

class Widget;

// Called on a click with the clicked widget and the record's context pointer.
using WidgetAction = void (*)(Widget& widget, void* context);

struct WidgetDesc {
    // The widget's box, written at every draw (left, top, right, bottom); never read.
    int drawnLeft = 0;
    int drawnTop = 0;
    int drawnRight = 0;
    int drawnBottom = 0;
    // Top-left corner in client pixels.
    std::int16_t x = 0;
    std::int16_t y = 0;
    WidgetAction action = nullptr;
    void* context = nullptr;
};

}  // namespace UV

}  // namespace mapvane_internal
