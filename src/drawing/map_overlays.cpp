/*
 * Draws the window's marks over the result image and pairs main chokes with their widths.
 * drawMapOverlays turns map points and cells into pixels through one CellFrame taken from the
 * summary and issues the marks from the bottom up: choke marks, then the measurement or a lone
 * point A, then the hovered cell's frame. mainChokeWidths draws nothing; it matches each located
 * main choke to a choke of the map's structure.
 */
#include "drawing/map_overlays.h"

#include <cstdio>

#include "analysis/straight_distance.h"
#include "drawing/image_layout.h"
#include "drawing/legends.h"

namespace mapvane_internal {

namespace {

constexpr UV::Color32 kFrameColor = 0xFFFFFFFFu;
constexpr UV::Color32 kPointColor = 0xFF000000u;
// Black: white on the map is the watchtowers' and the labels'.
constexpr UV::Color32 kChokeFrameColor = 0xFF000000u;
constexpr int kChokeHalf = 4;  // the choke mark is 8 image pixels across

// The black square must go first: the red one is a pixel smaller on each side and leaves a
// one-pixel black frame. Half a cell is added to the pixel position so that the mark is centred on
// it.
void drawChokeMark(UV::RectManager& rects, const CellFrame& frame, const MapPoint& choke) {
    const ImagePoint corner = mapPositionPixel(frame, choke.x, choke.y);
    const int cx = corner.x + kImagePixelsPerCell / 2;
    const int cy = corner.y + kImagePixelsPerCell / 2;
    rects.drawRect(UV::solidRect(cx - kChokeHalf, cy - kChokeHalf, cx + kChokeHalf, cy + kChokeHalf,
                                 kChokeFrameColor, true));
    rects.drawRect(UV::solidRect(cx - kChokeHalf + 1, cy - kChokeHalf + 1, cx + kChokeHalf - 1,
                                 cy + kChokeHalf - 1, kChokeMarkColor, true));
}

// A white frame one pixel outside the cell's square and a black one around it, so
// that it shows on light cells and dark ones alike.
void frameCell(UV::RectManager& rects, const CellFrame& frame, const MapCell& cell) {
    // Only the square's edges are used here, so the colour passed in has no effect.
    const UV::Rect square = cellSquare(frame, cell.column, cell.row, kFrameColor);
    rects.drawRect(UV::solidRect(square.left - 2, square.top - 2, square.right + 2,
                                 square.bottom + 2, kPointColor, false));
    rects.drawRect(UV::solidRect(square.left - 1, square.top - 1, square.right + 1,
                                 square.bottom + 1, kFrameColor, false));
}

// A measured point: a black cell in a white frame.
void markPoint(UV::RectManager& rects, const CellFrame& frame, const MapCell& cell) {
    const UV::Rect square = cellSquare(frame, cell.column, cell.row, kPointColor);
    // The filled white square reaches two pixels beyond the cell and has to be drawn before the
    // black one, which it would otherwise cover.
    rects.drawRect(UV::solidRect(square.left - 2, square.top - 2, square.right + 2,
                                 square.bottom + 2, kFrameColor, true));
    rects.drawRect(square);
}

MapCell cellOf(const MapPoint& point) { return MapCell{point.playableCellX, point.playableCellY}; }

}  // namespace

namespace {

// Region 0 accepts every choke; any other region must be on one of the choke's two sides.
bool joinsRegion(const Choke& choke, int region) {
    return region == 0 || choke.regions[0] == region || choke.regions[1] == region;
}

}  // namespace

// The result can be shorter than the list of start locations, so each entry carries its own mark
// and its index says nothing about the start location.
std::vector<MainChokeWidth> mainChokeWidths(const MapAnalysis& map) {
    std::vector<MainChokeWidth> widths;
    for (const auto& start : map.startLocations) {
        if (!start->mainChoke) continue;
        const MapPoint& mark = *start->mainChoke;
        const Choke* nearest = nullptr;
        // Starting at the reach lets one comparison serve as both limit and minimum. With chokes
        // at 9, 5 and 3 units, 9 is refused, 5 is taken and 3 replaces it.
        float nearestDistance = kChokeMatchReach;
        for (const Choke& choke : map.structure.chokes) {
            if (!joinsRegion(choke, start->mainRegion)) continue;
            const float distance = straightDistance(mark.x, mark.y, choke.centre.x, choke.centre.y);
            // A choke at exactly the reach still counts, and of two equally near ones the later in
            // the list wins.
            if (distance <= nearestDistance) {
                nearest = &choke;
                nearestDistance = distance;
            }
        }
        if (nearest) widths.push_back(MainChokeWidth{mark, nearest->width});
    }
    return widths;
}

std::string chokeWidthText(float width) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(width));
    return text;
}

bool anyMainChoke(const AnalysisResults& results) {
    for (const StartLocation* start : results.startLocations) {
        if (start->mainChoke) return true;
    }
    return false;
}

void drawMapOverlays(UV::RectManager& rects, const MapSummary& summary,
                     const AnalysisResults& results, const MapOverlays& overlays) {
    const CellFrame frame = resultImageFrame(summary);
    for (const StartLocation* start : results.startLocations) {
        if (start->mainChoke) drawChokeMark(rects, frame, *start->mainChoke);
    }
    // A finished measurement takes precedence over point A, since it marks both of its ends
    // itself.
    if (overlays.measurement) {
        drawMeasurementLines(*overlays.measurement, summary, rects.surfaceHeight);
        markPoint(rects, frame, cellOf(overlays.measurement->from));
        markPoint(rects, frame, cellOf(overlays.measurement->to));
    } else if (overlays.pointA) {
        markPoint(rects, frame, *overlays.pointA);
    }
    if (overlays.hovered) frameCell(rects, frame, *overlays.hovered);
}

}  // namespace mapvane_internal
