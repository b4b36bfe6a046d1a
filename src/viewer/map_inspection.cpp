/*
 * Turns pointer and wheel events into changes of one MapInspection, which holds the view, the
 * overlays and the state of the current press. A press only records where it began; pointerMoved
 * may turn it into a drag, and leftReleased treats it as a click if it did not. Cells are found
 * through the same placement that the viewport code computes, so a lookup must follow any change
 * of the view.
 */
#include "viewer/map_inspection.h"

#include <cmath>

#include "drawing/image_layout.h"

namespace mapvane_internal {

namespace {

// The right and bottom edges are excluded: an area with left 300 and width 500 takes x from 300 up
// to, but not including, 800.
bool insideArea(const ViewArea& area, float x, float y) {
    return x >= static_cast<float>(area.left) && y >= static_cast<float>(area.top) &&
           x < static_cast<float>(area.left + area.width) &&
           y < static_cast<float>(area.top + area.height);
}

bool sameCell(const std::optional<MapCell>& a, const std::optional<MapCell>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->column == b->column && a->row == b->row);
}

float distanceBetween(float x0, float y0, float x1, float y1) {
    return std::hypot(x1 - x0, y1 - y0);
}

// A negative lastClickTime means there is no earlier click to pair with.
bool isDoubleClick(const MapInspection& inspection, float x, float y, double seconds) {
    return inspection.lastClickTime >= 0.0 &&
           seconds - inspection.lastClickTime <= kDoubleClickSeconds &&
           distanceBetween(inspection.lastClickX, inspection.lastClickY, x, y) <= kDoubleClickReach;
}

// A sets a new measurement's first point; B completes it; a click after B starts over.
void clickCell(MapInspection& inspection, const MapCell& cell, const Measurer& measure) {
    MapOverlays& overlays = inspection.overlays;
    // A without a measurement means this click is B. In the other two states, no A or a finished
    // pair, the click becomes a new A.
    if (overlays.pointA && !overlays.measurement) {
        overlays.measurement = measure(*overlays.pointA, cell);
        return;
    }
    overlays.measurement.reset();
    overlays.pointA = cell;
}

}  // namespace

std::optional<MapCell> cellUnder(const ViewArea& area, const InspectedImage& image,
                                 const MapViewport& viewport, float x, float y) {
    if (image.playableWidth <= 0 || !insideArea(area, x, y)) return std::nullopt;
    const ImagePlacement placement = placeImage(area, image.width, image.height, viewport);
    const ImagePosition at = imagePositionAt(placement, x, y);
    const float across = (at.x - static_cast<float>(kMapLeft)) / kImagePixelsPerCell;
    const float down = (at.y - static_cast<float>(kMapTop)) / kImagePixelsPerCell;
    // Tested before the casts, which truncate toward zero: -0.4 would become 0 and a pixel just
    // left of the map would read as column 0.
    if (across < 0.0f || down < 0.0f) return std::nullopt;
    const int column = static_cast<int>(across);
    const int fromTop = static_cast<int>(down);
    if (column >= image.playableWidth || fromTop >= image.playableHeight) return std::nullopt;
    // Rows count from the bottom while the image runs downward: with 100 playable rows, the top
    // one is 100 - 1 - 0 = 99.
    return MapCell{column, image.playableHeight - 1 - fromTop};
}

bool pointerMoved(MapInspection& inspection, const ViewArea& area, const InspectedImage& image,
                  float x, float y) {
    bool changed = false;
    if (inspection.pressed && !inspection.dragging &&
        distanceBetween(inspection.pressX, inspection.pressY, x, y) > kDragThreshold) {
        inspection.dragging = true;
    }
    // The move that crosses the threshold already pans, but by the step since the last event, not
    // since the press: pressed at x 100, moved to 103, then 105, it pans by 2.
    if (inspection.dragging) {
        const MapViewport before = inspection.viewport;
        panBy(inspection.viewport, area, image.width, image.height, x - inspection.lastX,
              y - inspection.lastY);
        // The view may stay put although the pointer moved, at the image's edge or with the whole
        // image shown, so the centres are compared.
        changed = before.centreX != inspection.viewport.centreX ||
                  before.centreY != inspection.viewport.centreY;
    }
    inspection.lastX = x;
    inspection.lastY = y;
    // Looked up after the pan, since the cell under the pointer depends on the moved view.
    const std::optional<MapCell> hovered = cellUnder(area, image, inspection.viewport, x, y);
    if (!sameCell(hovered, inspection.overlays.hovered)) {
        inspection.overlays.hovered = hovered;
        changed = true;
    }
    return changed;
}

bool leftPressed(MapInspection& inspection, const ViewArea& area, float x, float y) {
    // A press outside the area sets nothing, so its release is not taken as a click.
    if (!insideArea(area, x, y)) return false;
    inspection.pressed = true;
    inspection.dragging = false;
    inspection.pressX = inspection.lastX = x;
    inspection.pressY = inspection.lastY = y;
    return false;
}

bool leftReleased(MapInspection& inspection, const ViewArea& area, const InspectedImage& image,
                  float x, float y, double seconds, const Measurer& measure) {
    // Read before the flags are cleared. They are cleared wherever the button comes up, so a drag
    // also ends outside the area.
    const bool wasClick = inspection.pressed && !inspection.dragging;
    inspection.pressed = false;
    inspection.dragging = false;
    if (!wasClick) return false;
    // With only A set, the first click adds B and the second brings back A alone; with nothing
    // set, the first adds A and the second removes it.
    if (isDoubleClick(inspection, x, y, seconds)) {
        // The first click of the pair set a point; the double click means "whole image".
        inspection.overlays.pointA = inspection.pointABefore;
        inspection.overlays.measurement = inspection.measurementBefore;
        // Forgets the pair, so a quick third click counts as a first click again.
        inspection.lastClickTime = -1.0;
        resetViewport(inspection.viewport);
        return true;
    }
    // Recorded even if the click hits no cell, so a double click beside the map also shows the
    // whole image.
    inspection.lastClickTime = seconds;
    inspection.lastClickX = x;
    inspection.lastClickY = y;
    // Must be copied before clickCell changes the points, or a double click would restore the
    // first click's result.
    inspection.pointABefore = inspection.overlays.pointA;
    inspection.measurementBefore = inspection.overlays.measurement;
    const std::optional<MapCell> cell = cellUnder(area, image, inspection.viewport, x, y);
    if (!cell) return false;
    clickCell(inspection, *cell, measure);
    return true;
}

bool wheelTurned(MapInspection& inspection, const ViewArea& area, const InspectedImage& image,
                 double steps, float x, float y) {
    if (!insideArea(area, x, y) || image.width <= 0 || steps == 0.0) return false;
    const MapViewport before = inspection.viewport;
    zoomAround(inspection.viewport, area, image.width, image.height, wheelZoomFactor(steps), x, y);
    // Zooming out to the whole image, or a clamped centre, can bring another cell under a pointer
    // that has not moved.
    inspection.overlays.hovered = cellUnder(area, image, inspection.viewport, x, y);
    return before.zoom != inspection.viewport.zoom ||
           before.centreX != inspection.viewport.centreX ||
           before.centreY != inspection.viewport.centreY;
}

bool clearMeasurement(MapInspection& inspection) {
    MapOverlays& overlays = inspection.overlays;
    const bool any = overlays.pointA || overlays.measurement;
    overlays.pointA.reset();
    overlays.measurement.reset();
    // Without this, a click soon after clearing could count as a double click and bring back the
    // saved points.
    inspection.lastClickTime = -1.0;
    return any;
}

bool pointerLeft(MapInspection& inspection) {
    const bool hovered = inspection.overlays.hovered.has_value();
    inspection.overlays.hovered.reset();
    return hovered;
}

bool showWholeImage(MapInspection& inspection) {
    // Read before the reset. The centre need not be compared, because placeImage ignores it at the
    // minimum zoom.
    const bool zoomed = inspection.viewport.zoom > kMinimumZoom;
    resetViewport(inspection.viewport);
    return zoomed;
}

// Replaces the press state too, so a button held during the change neither pans nor clicks
// afterwards.
void resetInspection(MapInspection& inspection) { inspection = MapInspection{}; }

}  // namespace mapvane_internal
