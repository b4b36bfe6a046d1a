/*
 * Maps between window pixels and image pixels for a view made of a zoom and the image point at the
 * area's middle. The zoom multiplies fitScale, so the same zoom gives another scale when the area
 * or the image changes size. placeImage turns the view into a scale and a corner, and
 * imagePositionAt inverts that. Changes of a zoomed view end in clampViewport; at the minimum zoom
 * the centre is ignored and the image is simply centred.
 */
#include "viewer/map_viewport.h"

#include <algorithm>
#include <cmath>

namespace mapvane_internal {

namespace {

constexpr float kStepsPerDoubling = 3.0f;

// Keeps the image covering the area where it is larger than the area, and inside
// the area where it is smaller, along one axis.
float clampCentre(float centre, int areaSize, int imageSize, float scale) {
    const float half = 0.5f * static_cast<float>(areaSize) / scale;
    const float low = half;
    const float high = static_cast<float>(imageSize) - half;
    // An 800 pixel area at scale 2 shows 400 image pixels, so the centre of a 1000 pixel image
    // stays in 200 to 800. For a 300 pixel image at scale 1, low is 400 and high is -100; min and
    // max put them in the order std::clamp requires.
    return std::clamp(centre, std::min(low, high), std::max(low, high));
}

void clampViewport(MapViewport& viewport, const ViewArea& area, int imageWidth, int imageHeight) {
    // Uses the zoom already stored in the viewport, so callers must set a new zoom before
    // clamping.
    const float scale = fitScale(area, imageWidth, imageHeight) * viewport.zoom;
    viewport.centreX = clampCentre(viewport.centreX, area.width, imageWidth, scale);
    viewport.centreY = clampCentre(viewport.centreY, area.height, imageHeight, scale);
}

}  // namespace

ViewArea viewAreaOf(int windowWidth, int windowHeight) {
    // A window smaller than the reserved margins gives a size of 0, not a negative one; fitScale
    // handles that case.
    return ViewArea{kViewAreaLeft, 0, std::max(0, windowWidth - kViewAreaLeft - kLegendColumn),
                    std::max(0, windowHeight - kReadoutBand)};
}

float fitScale(const ViewArea& area, int imageWidth, int imageHeight) {
    // The fallback avoids a division by zero here and keeps the scale above zero for the divisions
    // by callers.
    if (imageWidth <= 0 || imageHeight <= 0 || area.width <= 0 || area.height <= 0) return 1.0f;
    const float across = static_cast<float>(area.width) / static_cast<float>(imageWidth);
    const float down = static_cast<float>(area.height) / static_cast<float>(imageHeight);
    // The 1.0 caps the fit, so a small image is not enlarged; a 2000 pixel image in a 1000 pixel
    // area gets at most 0.5.
    return std::min({1.0f, across, down});
}

ImagePlacement placeImage(const ViewArea& area, int imageWidth, int imageHeight,
                          const MapViewport& viewport) {
    ImagePlacement placement;
    placement.imageWidth = imageWidth;
    placement.imageHeight = imageHeight;
    const float fit = fitScale(area, imageWidth, imageHeight);
    if (viewport.zoom <= kMinimumZoom) {
        placement.scale = fit;
        // The shown size is rounded and the margin halved in whole numbers, so the corner lies on
        // a whole window pixel and an image at scale 1 is not shifted by a fraction.
        const int shownWidth = static_cast<int>(std::lround(fit * static_cast<float>(imageWidth)));
        const int shownHeight =
            static_cast<int>(std::lround(fit * static_cast<float>(imageHeight)));
        placement.left = static_cast<float>(area.left + (area.width - shownWidth) / 2);
        placement.top = static_cast<float>(area.top + (area.height - shownHeight) / 2);
        return placement;
    }
    placement.scale = fit * viewport.zoom;
    // Puts image point centreX at the area's middle: with left 300, width 1000, centre 400 and
    // scale 2, the corner is 300 + 500 - 800 = 0, and point 400 lands on 800.
    placement.left = static_cast<float>(area.left) + 0.5f * static_cast<float>(area.width) -
                     viewport.centreX * placement.scale;
    placement.top = static_cast<float>(area.top) + 0.5f * static_cast<float>(area.height) -
                    viewport.centreY * placement.scale;
    return placement;
}

ImagePosition imagePositionAt(const ImagePlacement& placement, float windowX, float windowY) {
    return ImagePosition{(windowX - placement.left) / placement.scale,
                         (windowY - placement.top) / placement.scale};
}

void zoomAround(MapViewport& viewport, const ViewArea& area, int imageWidth, int imageHeight,
                float factor, float windowX, float windowY) {
    const ImagePlacement before = placeImage(area, imageWidth, imageHeight, viewport);
    // Taken with the old zoom, before anything changes. Going through placeImage also gives the
    // right point at the minimum zoom, where the stored centre is not used.
    const ImagePosition held = imagePositionAt(before, windowX, windowY);
    const float zoom = std::clamp(viewport.zoom * factor, kMinimumZoom, kMaximumZoom);
    if (zoom <= kMinimumZoom) {
        resetViewport(viewport);
        return;
    }
    const float scale = fitScale(area, imageWidth, imageHeight) * zoom;
    const float offsetX =
        windowX - static_cast<float>(area.left) - 0.5f * static_cast<float>(area.width);
    const float offsetY =
        windowY - static_cast<float>(area.top) - 0.5f * static_cast<float>(area.height);
    viewport.zoom = zoom;
    // Solves for the centre that leaves the held point under the pointer: point 600, 200 window
    // pixels right of the middle at scale 2, needs centre 600 - 100 = 500.
    viewport.centreX = held.x - offsetX / scale;
    viewport.centreY = held.y - offsetY / scale;
    // Near the image's edge the clamp wins, and the held point may slide away from the pointer.
    clampViewport(viewport, area, imageWidth, imageHeight);
}

void panBy(MapViewport& viewport, const ViewArea& area, int imageWidth, int imageHeight, float dx,
           float dy) {
    if (viewport.zoom <= kMinimumZoom) return;
    const float scale = fitScale(area, imageWidth, imageHeight) * viewport.zoom;
    // The image follows the pointer, so the centre moves the other way: 30 pixels right at scale 2
    // takes 15 off centreX.
    viewport.centreX -= dx / scale;
    viewport.centreY -= dy / scale;
    clampViewport(viewport, area, imageWidth, imageHeight);
}

// The centre's limits depend on the area's size, so a centre valid before a resize may lie outside
// them after it.
void keepInArea(MapViewport& viewport, const ViewArea& area, int imageWidth, int imageHeight) {
    if (viewport.zoom > kMinimumZoom) clampViewport(viewport, area, imageWidth, imageHeight);
}

void resetViewport(MapViewport& viewport) { viewport = MapViewport{}; }

float wheelZoomFactor(double wheelSteps) {
    // Three steps give 2, minus three give 0.5 and one gives about 1.26; being powers, equal turns
    // back and forth cancel out unless a zoom limit intervenes.
    return static_cast<float>(std::pow(2.0, wheelSteps / static_cast<double>(kStepsPerDoubling)));
}

}  // namespace mapvane_internal
