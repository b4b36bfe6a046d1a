/*
 * Paints the map's structure in layers: region squares, ramp outlines, choke lines, then the
 * widths of selected chokes. Squares and outlines are queued in the cell drawer and flushed before
 * the lines, so that the lines stay on top. Region, ramp and base numbers start at 1 here, and 0
 * stands for none. The helpers rely on that when they compare neighbouring cells and when they
 * choose which chokes get a width.
 */
#include "drawing/structure_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "drawing/drawing_primitives.h"

namespace mapvane_internal {

namespace {

constexpr UV::Color32 kRampOutline = 0xFFFFE040u;
constexpr UV::Color32 kChokeLine = 0xFFFFFFFFu;
constexpr UV::Color32 kClosedChokeLine = 0xFFFF3030u;

int rampAt(const MapAnalysis& map, int i, int j) {
    // Cells beyond the playable area count as no ramp, so a ramp touching the border still gets a
    // closed outline, and the cell index is not computed for them.
    if (!map.insidePlayable(i, j)) return 0;
    return map.structure.rampOfCell[map.cellIndex(i, j)];
}

// One-pixel strokes on the sides of ramp cells that face a cell of no ramp or another.
void outlineRamps(UV::RectManager& cells, const MapAnalysis& map, const CellFrame& frame) {
    const int size = frame.pixelsPerCell;
    for (int j = 0; j < map.playableHeight; ++j) {
        for (int i = 0; i < map.playableWidth; ++i) {
            const int ramp = rampAt(map, i, j);
            if (!ramp) continue;
            const UV::Rect square = cellSquare(frame, i, j, kRampOutline);
            // Each stroke lies inside the ramp's own cell, so where two ramps touch, both draw one
            // and the border is two pixels wide.
            auto stroke = [&](int left, int top, int right, int bottom) {
                cells.drawRect(UV::solidRect(left, top, right, bottom, kRampOutline, true));
            };
            if (rampAt(map, i - 1, j) != ramp)
                stroke(square.left, square.top, square.left + 1, square.top + size);
            if (rampAt(map, i + 1, j) != ramp)
                stroke(square.right - 1, square.top, square.right, square.top + size);
            // Cell rows count upward while image y grows downward, so the neighbour at j + 1 lies
            // along the square's top side.
            if (rampAt(map, i, j + 1) != ramp)
                stroke(square.left, square.top, square.left + size, square.top + 1);
            if (rampAt(map, i, j - 1) != ramp)
                stroke(square.left, square.bottom - 1, square.left + size, square.bottom);
        }
    }
}

// Gives the base's position in map.bases plus one, the numbering that Region::bases is compared
// with, or 0 when the base is not in the list.
int baseNumber(const MapAnalysis& map, const Base* base) {
    for (std::size_t i = 0; i < map.bases.size(); ++i) {
        if (map.bases[i].get() == base) return static_cast<int>(i) + 1;
    }
    return 0;
}

// The regions of the mains and of the naturals: their chokes get their widths written.
std::vector<int> labelledRegions(const MapAnalysis& map) {
    std::vector<int> naturals;
    for (const auto& start : map.startLocations)
        naturals.push_back(baseNumber(map, start->naturalBase));
    std::vector<int> regions;
    for (const auto& start : map.startLocations) {
        if (start->mainRegion) regions.push_back(start->mainRegion);
    }
    for (const Region& region : map.structure.regions) {
        for (int base : region.bases) {
            // A natural that was not found is stored as 0 in the list, so the test on base keeps a
            // 0 from matching it.
            if (base && std::find(naturals.begin(), naturals.end(), base) != naturals.end()) {
                regions.push_back(region.number);
            }
        }
    }
    // A region may appear twice, which does no harm because the list is only searched.
    return regions;
}

}  // namespace

UV::Color32 regionColor(int number) {
    // Hues a golden angle apart; saturation and value alternate in three steps.
    const float hue = std::fmod(static_cast<float>(number) * 0.618034f, 1.0f) * 6.0f;
    // Saturation cycles through 0.45, 0.60 and 0.75, and value switches between 0.85 and 0.73
    // after every three numbers, so the pairing repeats every six. Region 1 has hue 3.708,
    // saturation 0.60 and value 0.85, which gives red 87, green 125 and blue 217.
    const float saturation = 0.45f + 0.15f * static_cast<float>(number % 3);
    const float value = 0.85f - 0.12f * static_cast<float>((number / 3) % 2);
    // The whole part of the hue picks one of the six rows of rgb, and f is the position within
    // that sixth of the colour circle.
    const int sector = static_cast<int>(hue) % 6;
    const float f = hue - std::floor(hue);
    const float p = value * (1.0f - saturation), q = value * (1.0f - saturation * f),
                t = value * (1.0f - saturation * (1.0f - f));
    const float rgb[6][3] = {{value, t, p}, {q, value, p}, {p, value, t},
                             {p, q, value}, {t, p, value}, {value, p, q}};
    auto byte = [](float component) {
        return static_cast<UV::Color32>(std::lround(component * 255.0f));
    };
    return 0xFF000000u | byte(rgb[sector][0]) << 16 | byte(rgb[sector][1]) << 8 |
           byte(rgb[sector][2]);
}

void drawStructure(UV::RectManager& cells, UV::FontManager& fonts, const MapAnalysis& map,
                   const CellFrame& frame) {
    const MapStructure& structure = map.structure;
    // A map without region numbers draws nothing, and the loop below would otherwise index an
    // empty vector.
    if (structure.regionOfCell.empty()) return;
    for (int j = 0; j < map.playableHeight; ++j) {
        for (int i = 0; i < map.playableWidth; ++i) {
            const int region = structure.regionOfCell[map.cellIndex(i, j)];
            // Cells of region 0 are left alone, so whatever was drawn before stays visible there.
            if (region) cells.drawRect(cellSquare(frame, i, j, regionColor(region)));
        }
    }
    // Queued after the fills, so that the strokes are not covered by region squares.
    outlineRamps(cells, map, frame);
    cells.flush();
    for (const Choke& choke : structure.chokes) {
        const std::vector<ImagePoint> line = {
            nearestFramePixel(frame, choke.ends[0].x, choke.ends[0].y),
            nearestFramePixel(frame, choke.ends[1].x, choke.ends[1].y)};
        drawPolyline(line, choke.closedByDestructibles ? kClosedChokeLine : kChokeLine,
                     cells.surfaceHeight);
    }
    const std::vector<int> labelled = labelledRegions(map);
    // A second pass, so that no choke line is drawn across a width already written.
    for (const Choke& choke : structure.chokes) {
        // One labelled region on either side is enough, so a choke between a main and an
        // unlabelled region also gets its width.
        const bool named =
            std::find(labelled.begin(), labelled.end(), choke.regions[0]) != labelled.end() ||
            std::find(labelled.begin(), labelled.end(), choke.regions[1]) != labelled.end();
        if (!named) continue;
        char text[16];
        // One decimal is kept, so 7.46 reads 7.5, and a text longer than 15 characters is cut to
        // fit the buffer.
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(choke.width));
        const float right = std::max(choke.ends[0].x, choke.ends[1].x);
        // The text starts half a cell to the right of the end with the larger x: ends at 40 and 43
        // put it at 43.5, level with the choke's centre.
        const ImagePoint at = nearestFramePixel(frame, right + 0.5f, choke.centre.y);
        fonts.drawPlain(static_cast<float>(at.x), static_cast<float>(at.y), UV::kSmallFont, text);
    }
}

}  // namespace mapvane_internal
