// The legends beside the map in the window, one per colour scale the image shows:
// openness, the height levels, the Blink or Siege values with their range, the
// destructible cells, the three path colours and the main choke marks. Each is
// listed only while its view is on. They belong to the window, not to the result
// image, which stays as it is saved.
#pragma once

#include <string>
#include <vector>

#include "drawing/view_state.h"
#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

struct LegendSwatch {
    UV::Color32 color = 0;
    std::string text;
    bool outlined = false;  // a mark drawn as a framed square
};

struct Legend {
    std::string title;
    std::vector<LegendSwatch> swatches;
};

// What the window shows besides the view flags: whether a measurement's paths are
// drawn and whether any main choke is marked.
struct LegendContext {
    bool measurementShown = false;
    bool chokesMarked = false;
    bool chokeWidthsShown = false;                // the map's structure gives the chokes' widths
    const std::vector<float>* jumpMap = nullptr;  // the Blink or Siege map shown; null: none
    int highestCliffLevel = 3;  // of the map shown: the height legend lists levels 1 to it
};

// The legends for the views on, in the order the views are drawn.
std::vector<Legend> legendsShown(const ViewState& view, const LegendContext& context);

// The smallest and largest non-zero value of a Blink or Siege map; both 0 when there
// is none.
struct HeatSpan {
    float low = 0.0f;
    float high = 0.0f;
};
HeatSpan heatSpanOf(const std::vector<float>& values);

constexpr UV::Color32 kChokeMarkColor = 0xFFFF2020u;

// Draws the legends downward from (left, top), window pixels y downward; returns
// the y below the last one.
int drawLegends(UV::RectManager& rects, UV::FontManager& fonts, const std::vector<Legend>& legends,
                int left, int top);

}  // namespace mapvane_internal
