// The window's inspection tools on the result screen, driven by the pointer, the
// wheel and two keys: the cell under the pointer (the read-out), points A and B of
// a measurement (a click each; Escape or a right click clears), zoom around the
// pointer with the wheel, panning by dragging with the button held, and the whole
// image again with Home or a double click. Main thread only.
//
// Positions are window pixels, y downward. Events outside the view area (over the
// panel and its controls) are left to the controls.
#pragma once

#include <functional>
#include <optional>

#include "drawing/map_overlays.h"
#include "viewer/map_viewport.h"

namespace mapvane_internal {

// The image the events apply to: its size and where the playable cells lie in it.
struct InspectedImage {
    int width = 0;
    int height = 0;
    int playableWidth = 0;  // 0: no map shown, so nothing to read or measure
    int playableHeight = 0;
};

// Measures from A to B; the window program measures on the published map.
using Measurer = std::function<Measurement(const MapCell& a, const MapCell& b)>;

struct MapInspection {
    MapViewport viewport;
    MapOverlays overlays;

    // The pointer, for telling a click from a drag and a double click.
    bool pressed = false;
    bool dragging = false;
    float pressX = 0.0f, pressY = 0.0f;
    float lastX = 0.0f, lastY = 0.0f;
    double lastClickTime = -1.0;
    float lastClickX = 0.0f, lastClickY = 0.0f;
    // A and B as they were before the last click, which a double click restores.
    std::optional<MapCell> pointABefore;
    std::optional<Measurement> measurementBefore;
};

constexpr float kDragThreshold = 4.0f;       // pixels the pointer moves before a press drags
constexpr double kDoubleClickSeconds = 0.4;  // second click within this time ...
constexpr float kDoubleClickReach = 5.0f;    // ... and this many pixels of the first

// The playable cell under a window pixel, if the pixel is in the area and on the map.
std::optional<MapCell> cellUnder(const ViewArea& area, const InspectedImage& image,
                                 const MapViewport& viewport, float x, float y);

// Each returns true when what the window shows changed.
bool pointerMoved(MapInspection& inspection, const ViewArea& area, const InspectedImage& image,
                  float x, float y);
bool leftPressed(MapInspection& inspection, const ViewArea& area, float x, float y);
bool leftReleased(MapInspection& inspection, const ViewArea& area, const InspectedImage& image,
                  float x, float y, double seconds, const Measurer& measure);
bool wheelTurned(MapInspection& inspection, const ViewArea& area, const InspectedImage& image,
                 double steps, float x, float y);
bool clearMeasurement(MapInspection& inspection);
// The pointer left the window: no cell is under it.
bool pointerLeft(MapInspection& inspection);
bool showWholeImage(MapInspection& inspection);

// A new map: nothing measured, nothing hovered, the whole image.
void resetInspection(MapInspection& inspection);

}  // namespace mapvane_internal
