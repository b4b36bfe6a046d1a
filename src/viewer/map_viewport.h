// Where the result image shows in the window and how far it is zoomed: the image
// is fitted into the view area right of the panel (scaled down, never cropped, when
// the window is smaller than the image), then zoomed from 1x to 8x around a chosen
// point and panned. All positions are window pixels with y growing downward; image
// positions are the result image's own pixels, also y downward.
#pragma once

namespace mapvane_internal {

struct ViewArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr int kViewAreaLeft = 284;  // 8 pixels right of the panel and its bevelled edge
constexpr int kLegendColumn = 150;  // kept free right of the image for the legends
constexpr int kReadoutBand = 106;   // kept free under the image for the read-out
constexpr float kMinimumZoom = 1.0f;
constexpr float kMaximumZoom = 8.0f;

// The area the image may cover in a window of this client size; never negative.
ViewArea viewAreaOf(int windowWidth, int windowHeight);

struct MapViewport {
    float zoom = 1.0f;  // kMinimumZoom .. kMaximumZoom
    // The image position shown at the area's centre; kept only while zoomed in.
    float centreX = 0.0f;
    float centreY = 0.0f;
};

// What one pass draws: the window position of image pixel (0, 0) and the window
// pixels per image pixel.
struct ImagePlacement {
    float left = 0.0f;
    float top = 0.0f;
    float scale = 1.0f;
    int imageWidth = 0;
    int imageHeight = 0;

    float right() const { return left + scale * static_cast<float>(imageWidth); }
    float bottom() const { return top + scale * static_cast<float>(imageHeight); }
};

// At most 1: the scale at which the whole image fits the area.
float fitScale(const ViewArea& area, int imageWidth, int imageHeight);

// At zoom 1 the image is centred in the area at whole pixels; zoomed in, the
// viewport's centre is shown at the area's centre.
ImagePlacement placeImage(const ViewArea& area, int imageWidth, int imageHeight,
                          const MapViewport& viewport);

struct ImagePosition {
    float x = 0.0f;
    float y = 0.0f;
};

// The image position under a window pixel (possibly outside the image).
ImagePosition imagePositionAt(const ImagePlacement& placement, float windowX, float windowY);

// Zooms by `factor` keeping the image position under (windowX, windowY) there, as
// far as the limits allow; back at zoom 1 the view is the whole image again.
void zoomAround(MapViewport& viewport, const ViewArea& area, int imageWidth, int imageHeight,
                float factor, float windowX, float windowY);

// Moves the image by (dx, dy) window pixels, as a drag does. Nothing at zoom 1.
void panBy(MapViewport& viewport, const ViewArea& area, int imageWidth, int imageHeight, float dx,
           float dy);

// Keeps a zoomed view covering the area (or inside it) after the area or the image
// changed size, as zooming and panning do.
void keepInArea(MapViewport& viewport, const ViewArea& area, int imageWidth, int imageHeight);

// The whole image again (Home, a double click, a new map).
void resetViewport(MapViewport& viewport);

// The zoom factor of one wheel step: three steps double the zoom.
float wheelZoomFactor(double wheelSteps);

}  // namespace mapvane_internal
