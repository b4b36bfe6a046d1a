/*
 * Paints the optional views into the result image. Each drawing function takes its CellFrame from
 * the summary, walks cells or map objects and turns them into squares, strokes, circles or text,
 * while opennessColor, heightColor and labelPlace make the colour and position choices without
 * drawing. Openness, pathing and heat values are indexed by playable cell, but cliff levels by
 * vertex, whose rows are one entry longer. Most cells are independent of each other, except in
 * drawHeight, which carries a colour from cell to cell and so depends on the scan order.
 */
#include "drawing/map_views.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/summary_figures.h"
#include "drawing/drawing_primitives.h"
#include "drawing/heat_map.h"
#include "drawing/image_layout.h"
#include "model/path_layer.h"

namespace mapvane_internal {

namespace {

constexpr double kOpennessScale = 14.0;
constexpr UV::Color32 kOpaque = 0xFF000000u;
// Levels 1 to kHighestCliffLevel: greys rising to near white, then a pale gold for the
// fifth level, which only maps of the newest editor have.
constexpr UV::Color32 kLevelColors[] = {0xFF4D4D4Du, 0xFF737373u, 0xFFF2F2F2u, 0xFFFFD970u};
constexpr UV::Color32 kDestructibleColor = 0xFF4040FFu;
constexpr int kLabelLeft = 26;  // label text starts left of the base's vertex
constexpr int kLabelDrop = 12;  // and its first baseline below it
// Bounds of the label font's text, for keeping labels on the map: at most 8 pixels
// a character, lines 16 apart, capitals 10 above the baseline, descenders 4 below.
constexpr int kLabelCharacterWidth = 8;
constexpr int kLabelLineStep = 16;
constexpr int kLabelAscent = 10;
constexpr int kLabelDescent = 4;

// The row length comes from the results while the callers loop over the summary's playable size,
// so both must describe the same map.
float opennessOf(const AnalysisResults& results, int i, int j) {
    const std::size_t cell =
        static_cast<std::size_t>(i) +
        static_cast<std::size_t>(j) * static_cast<std::size_t>(results.playableWidth);
    return results.openness[layerSlot(cell, GroundNoDestructibles)];
}

bool groundOpen(const AnalysisResults& results, int i, int j) {
    const std::size_t cell =
        static_cast<std::size_t>(i) +
        static_cast<std::size_t>(j) * static_cast<std::size_t>(results.playableWidth);
    return results.pathing[layerSlot(cell, GroundNoDestructibles)] != 0;
}

// Drops the fraction and keeps the low eight bits. A value above 255 would wrap round instead of
// stopping at 255, so callers must keep their sums in range.
UV::Color32 colorByte(float value) {
    return static_cast<UV::Color32>(static_cast<int>(value)) & 0xFFu;
}

// Short strokes on the cell's top-left, top-right and bottom-left corners.
void drawHeightMark(UV::RectManager& rects, const UV::Rect& square, UV::Color32 color) {
    // The offsets are fixed and reach 4 pixels right and down from the corner; they do not grow
    // with the square.
    const int x = square.left;
    const int y = square.top;
    rects.drawRect(UV::solidRect(x, y, x + 2, y + 1, color, true));
    rects.drawRect(UV::solidRect(x, y, x + 1, y + 2, color, true));
    rects.drawRect(UV::solidRect(x + 3, y, x + 4, y + 1, color, true));
    rects.drawRect(UV::solidRect(x, y + 3, x + 1, y + 4, color, true));
}

void drawLabelAt(UV::FontManager& fonts, const MapSummary& summary, const Base* base,
                 const std::string& text) {
    // A start location may lack any of its bases, and this check lets callers pass the pointer on
    // untested.
    if (base == nullptr) return;
    const MapPoint& v = base->location;
    const CellFrame frame = resultImageFrame(summary);
    const ImagePoint at =
        labelPlace(summary, text,
                   ImagePoint{imageX(frame, static_cast<float>(v.vertexX)) - kLabelLeft,
                              imageY(frame, static_cast<float>(v.vertexY)) + kLabelDrop});
    fonts.drawPlain(static_cast<float>(at.x), static_cast<float>(at.y), UV::kSmallFont,
                    text.c_str());
}

}  // namespace

// Measures the text as a block, its longest line by its number of lines, and clamps the wanted
// position. On a map spanning pixels 0 to 400 both ways, three lines with a longest of 10
// characters may start at x 320 at most (400 - 80), with the first baseline at y 364 at most (400
// - 4 - 32).
ImagePoint labelPlace(const MapSummary& summary, const std::string& text, ImagePoint wanted) {
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (const char character : text) {
        if (character == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    const CellFrame frame = resultImageFrame(summary);
    const int right = frame.origin.x + frame.pixelWidth();
    const int bottom = frame.origin.y + frame.pixelHeight();
    const int lowestX = right - kLabelCharacterWidth * longest;
    const int lowestY = bottom - kLabelDescent - (lines - 1) * kLabelLineStep;
    // The left and top limits are applied last, so they win when the text is larger than the map
    // and it runs over the right or bottom edge instead.
    wanted.x = std::max(frame.origin.x, std::min(wanted.x, lowestX));
    wanted.y = std::max(frame.origin.y + kLabelAscent, std::min(wanted.y, lowestY));
    return wanted;
}

// Blends three colours by weights low, mid and high. At most two are above zero and they add up to
// 1, which keeps each channel within a byte. Openness 3.5 gives u = 0.25, low = 0.5, mid = 0.5 and
// high = 0, hence red 178, green 178 and blue 44.
std::optional<UV::Color32> opennessColor(float openness) {
    float u = static_cast<float>(static_cast<double>(openness) / kOpennessScale);
    if (u <= 0.0f) return std::nullopt;
    float low = 0.0f;
    if (u > 1.0f) {
        u = 1.0f;
    } else if (u < 0.5f) {
        low = 1.0f - 2.0f * u;
    }
    const float mid = 1.0f - 2.0f * std::fabs(u - 0.5f);
    const float high = u > 0.5f ? 2.0f * (u - 0.5f) : 0.0f;
    const UV::Color32 red = colorByte(102.0f * mid + 255.0f * low + 102.0f * high);
    const UV::Color32 green = colorByte(255.0f * mid + 102.0f * low);
    const UV::Color32 blue = colorByte(44.0f * mid + 44.0f * low + 255.0f * high);
    return kOpaque + red * 65536u + green * 256u + blue;
}

// Levels above the highest share its colour, which also keeps the index inside the table. Level 2
// reads entry 1; a level below 1 would index before the table, so it returns the previous colour
// first.
UV::Color32 heightColor(UV::Color32 previous, int cliffLevel) {
    if (cliffLevel < 1) return previous;
    return kLevelColors[std::min(cliffLevel, kHighestCliffLevel) - 1];
}

std::string mainBaseLabel(const StartLocation& start) {
    return "Main @ " + std::to_string(start.clockNumber) +
           "\nspace: " + std::to_string(start.spaceInMain) + "\n(" +
           std::to_string(commandCentresInMain(start)) + " CCs)";
}

void drawOpenness(UV::RectManager& rects, const MapSummary& summary,
                  const AnalysisResults& results) {
    const CellFrame frame = resultImageFrame(summary);
    for (int i = 0; i < summary.playableWidth; ++i) {
        for (int j = 0; j < summary.playableHeight; ++j) {
            const std::optional<UV::Color32> color = opennessColor(opennessOf(results, i, j));
            if (color) rects.drawRect(cellSquare(frame, i, j, *color));
        }
    }
}

// The array's length is not checked: it must hold playableWidth * playableHeight values.
void drawHeatMap(UV::RectManager& rects, const MapSummary& summary, const float* values) {
    const CellFrame frame = resultImageFrame(summary);
    for (int i = 0; i < summary.playableWidth; ++i) {
        for (int j = 0; j < summary.playableHeight; ++j) {
            const float value = values[static_cast<std::size_t>(i) +
                                       static_cast<std::size_t>(j) * summary.playableWidth];
            if (value != 0.0f) rects.drawRect(cellSquare(frame, i, j, heatColor(value)));
        }
    }
}

void drawHeight(UV::RectManager& rects, const MapSummary& summary, const AnalysisResults& results) {
    const CellFrame frame = resultImageFrame(summary);
    // Cliff levels have one more entry per row than there are cells. At a playable width of 100,
    // cell (3, 2) reads entry 3 + 2 * 101 = 205; stepping by 100 would slant the picture.
    const int vertexRow = summary.playableWidth + 1;
    // Black serves until the first cell with a level of 1 or more. The colour is kept across
    // columns too, from the top of one to the bottom of the next.
    UV::Color32 color = kOpaque;
    for (int i = 0; i < summary.playableWidth; ++i) {
        for (int j = 0; j < summary.playableHeight; ++j) {
            // This comes before the ground test because blocked cells also pass their colour on;
            // updating only for open cells would change the marks of cells after them.
            color = heightColor(color, summary.cliffLevels[i + j * vertexRow]);
            if (groundOpen(results, i, j))
                drawHeightMark(rects, cellSquare(frame, i, j, color), color);
        }
    }
}

void drawDestructibles(UV::RectManager& rects, const MapSummary& summary,
                       const AnalysisResults& results) {
    const CellFrame frame = resultImageFrame(summary);
    const int side = frame.pixelsPerCell;
    for (const MapPoint* p : results.destructibleCells) {
        const int left = imageX(frame, static_cast<float>(p->vertexX - 1));
        const int bottom = imageY(frame, static_cast<float>(p->vertexY));
        // Pixel y grows downward, so the square's top edge is its bottom less one side.
        rects.drawRect(
            UV::solidRect(left, bottom - side, left + side, bottom, kDestructibleColor, true));
    }
}

void drawWatchtowers(const MapSummary& summary, const AnalysisResults& results, int surfaceHeight) {
    const CellFrame frame = resultImageFrame(summary);
    for (const Watchtower* tower : results.watchtowers) {
        const float cx = static_cast<float>(imageX(frame, static_cast<float>(tower->vertexX - 1)));
        const float cy = static_cast<float>(imageY(frame, static_cast<float>(tower->vertexY)));
        // The vision radius is scaled from cells to pixels: at 4 pixels a cell, a radius of 22
        // becomes 88.
        drawCircle(static_cast<float>(frame.pixelsPerCell) * tower->visionRadius, cx, cy,
                   surfaceHeight);
    }
}

void drawBaseLabels(UV::FontManager& fonts, const MapSummary& summary,
                    const AnalysisResults& results) {
    for (const StartLocation* start : results.startLocations) {
        // Arguments are evaluated before the call, so without this test the label would be worked
        // out even for a start location that has no main base.
        if (start->mainBase) drawLabelAt(fonts, summary, start->mainBase, mainBaseLabel(*start));
        drawLabelAt(fonts, summary, start->naturalBase, "Natural");
        drawLabelAt(fonts, summary, start->thirdBase, "Third");
    }
}

}  // namespace mapvane_internal
