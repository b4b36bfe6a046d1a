/*
 * Builds the colour keys for the views that are switched on and draws them as a column of titles
 * and swatches. legendsShown turns the view state into plain Legend data, and drawLegends lays
 * that data out without knowing what it means. Map colours are taken from the same functions and
 * constants the drawing code offers, so a changed colour scale carries over to its key. Heat keys
 * also depend on the values of the current map, which heatSpanOf reduces to a lowest and a
 * highest.
 */
#include "drawing/legends.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "drawing/heat_map.h"
#include "drawing/map_views.h"
#include "drawing/pair_readout.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

constexpr int kTitleStep = 16;  // title baseline to the first swatch row
constexpr int kRowStep = 15;    // one swatch row
constexpr int kSwatchSize = 11;
constexpr int kTextIndent = 17;                   // text right of the swatch
constexpr int kLegendGap = 10;                    // between two legends
constexpr UV::Color32 kFrameColor = 0xFF000000u;  // as the marks on the map

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}

Legend opennessLegend() {
    struct Step {
        float value;
        const char* text;
    };
    constexpr Step kSteps[] = {{0.5f, "0 (closed in)"},
                               {3.5f, "3.5"},
                               {7.0f, "7"},
                               {10.5f, "10.5"},
                               {14.0f, "14 and more"}};
    Legend legend{"Openness", {}};
    // The result of opennessColor is dereferenced unchecked, so each value in kSteps must be one
    // that has a colour.
    for (const Step& step : kSteps)
        legend.swatches.push_back({*opennessColor(step.value), step.text, false});
    return legend;
}

// Levels 1 to the map's highest, at least 3 (the levels of most maps).
Legend heightLegend(int highestLevel) {
    Legend legend{"Height levels", {}};
    // A highest level of 2 still lists three rows, and one above kHighestCliffLevel is cut to it.
    const int highest = std::min(kHighestCliffLevel, std::max(3, highestLevel));
    for (int level = 1; level <= highest; ++level) {
        std::string name = "level " + std::to_string(level);
        if (level == 1) name += " (low)";
        if (level == highest) name += " (high)";
        legend.swatches.push_back({heightColor(0xFF000000u, level), name, false});
    }
    return legend;
}

Legend heatLegend(const ViewState& view, const std::vector<float>* values) {
    Legend legend{view.heatMode == BlinkHeat ? "Blink targets" : "Siege targets", {}};
    // A missing map and a map of zeros both end in the single "none on this map" row.
    const HeatSpan span = values ? heatSpanOf(*values) : HeatSpan{};
    if (span.high <= 0.0f) {
        legend.swatches.push_back({0xFF000000u, "none on this map", false});
        return legend;
    }
    legend.swatches.push_back({heatColor(span.low), number(span.low) + " (fewest)", false});
    if (span.high > span.low) {
        // The middle value is the mean brought down to an even number: 2 and 12 give 14 / 4 = 3.5,
        // cut to 3, doubled to 6. For 2 and 4 it comes out as 2, which equals the lowest, so the
        // check below drops the row.
        const float middle =
            2.0f * static_cast<float>(static_cast<int>((span.low + span.high) / 4.0f));
        if (middle > span.low && middle < span.high) {
            legend.swatches.push_back({heatColor(middle), number(middle), false});
        }
        legend.swatches.push_back({heatColor(span.high), number(span.high) + " (most)", false});
    }
    return legend;
}

Legend pathLegend() {
    return Legend{"Paths",
                  {{kAirLineColor, "Air (Overlord)", false},
                   {kGroundLineColor, "Ground (Probe)", false},
                   {kCliffLineColor, "Cliff (Reaper)", false}}};
}

void drawSwatch(UV::RectManager& rects, const LegendSwatch& swatch, int left, int bottom) {
    const int top = bottom - kSwatchSize;
    // The frame is a filled square with a smaller one on top, inset by 2 pixels on each side. The
    // order matters, since the frame drawn last would hide the colour.
    if (swatch.outlined) {
        rects.drawRect(UV::solidRect(left, top, left + kSwatchSize, bottom, kFrameColor, true));
        rects.drawRect(UV::solidRect(left + 2, top + 2, left + kSwatchSize - 2, bottom - 2,
                                     swatch.color, true));
        return;
    }
    rects.drawRect(UV::solidRect(left, top, left + kSwatchSize, bottom, swatch.color, true));
}

}  // namespace

// Zero means a cell without a value and is skipped. The first non-zero value sets both ends,
// because a starting low of 0 would win every comparison: 0, 4, 2 gives low 2 and high 4.
HeatSpan heatSpanOf(const std::vector<float>& values) {
    HeatSpan span;
    bool any = false;
    for (const float value : values) {
        if (value == 0.0f) continue;
        span.low = any ? std::min(span.low, value) : value;
        span.high = any ? std::max(span.high, value) : value;
        any = true;
    }
    return span;
}

// The order of the checks is the order of the legends on screen.
std::vector<Legend> legendsShown(const ViewState& view, const LegendContext& context) {
    std::vector<Legend> legends;
    if (view.showOpenness) legends.push_back(opennessLegend());
    if (view.heatMode != NoHeat) legends.push_back(heatLegend(view, context.jumpMap));
    if (view.showHeight) legends.push_back(heightLegend(context.highestCliffLevel));
    if (view.showDestructibles) {
        legends.push_back(Legend{"Destructible", {{0xFF4040FFu, "rocks and the like", false}}});
    }
    // A measurement draws with the path colours too, so it brings up the key even when the pathing
    // view is off.
    if (view.showPathing || context.measurementShown) legends.push_back(pathLegend());
    if (context.chokesMarked) {
        const char* text = context.chokeWidthsShown ? "main choke, width" : "main choke";
        legends.push_back(Legend{"Main chokes", {{kChokeMarkColor, text, true}}});
    }
    return legends;
}

// Returns the y below the last legend and its gap, where further content can start; with no
// legends that is top itself. One legend with three swatches takes 16 + 3 x 15 + 10 = 71 pixels.
int drawLegends(UV::RectManager& rects, UV::FontManager& fonts, const std::vector<Legend>& legends,
                int left, int top) {
    int y = top;
    for (const Legend& legend : legends) {
        y += kTitleStep;
        fonts.drawPlain(static_cast<float>(left), static_cast<float>(y - 4), UV::kSmallFont,
                        legend.title.c_str());
        for (const LegendSwatch& swatch : legend.swatches) {
            y += kRowStep;
            // y is the lower edge of the row. The 11-pixel swatch ends 2 above it and the text
            // baseline sits 3 above it, which leaves 4 pixels between swatches.
            drawSwatch(rects, swatch, left, y - 2);
            fonts.drawPlain(static_cast<float>(left + kTextIndent), static_cast<float>(y - 3),
                            UV::kSmallFont, swatch.text.c_str());
        }
        y += kLegendGap;
    }
    return y;
}

}  // namespace mapvane_internal
