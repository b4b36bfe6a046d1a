// The inspection tools' rules without a window: where the image sits and how far
// it is zoomed, which cell a pointer is over, and what clicks, drags, double
// clicks, the wheel and the keys do to the view and the measurement.
#include "viewer/map_inspection.h"

#include <gtest/gtest.h>

#include <vector>

#include "viewer/map_viewport.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// A 100 x 80 cell map: its image is 432 x 560 pixels.
const InspectedImage kImage{432, 560, 100, 80};

TEST(MapViewport, FitsTheImageUnscaledWhereItFitsAndScaledDownWhereNot) {
    struct Case {
        const char* name;
        int windowWidth, windowHeight;
        float scale;
        float left, top;
    };
    const std::vector<Case> cases = {
        // Area 766 x 794 from x 284: centred at 1x, whole pixels.
        {"room to spare", 1200, 900, 1.0f, 284 + (766 - 432) / 2, (794 - 560) / 2},
        // Area 590 x 594: room enough at 1x, just.
        {"just fits", 1024, 700, 1.0f, 284 + (590 - 432) / 2, (594 - 560) / 2},
        // Area 366 x 494: the width decides.
        {"narrow window", 800, 600, 366.0f / 432.0f, 284.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const ViewArea area = viewAreaOf(c.windowWidth, c.windowHeight);
        const ImagePlacement placed = placeImage(area, kImage.width, kImage.height, MapViewport{});
        EXPECT_FLOAT_EQ(placed.scale, c.scale) << c.name;
        EXPECT_FLOAT_EQ(placed.left, c.left) << c.name;
        if (c.scale == 1.0f) {
            EXPECT_FLOAT_EQ(placed.top, c.top) << c.name;
        }
        // Never cropped: the whole image lies in the area.
        EXPECT_GE(placed.left, area.left) << c.name;
        EXPECT_GE(placed.top, area.top) << c.name;
        EXPECT_LE(placed.right(), area.left + area.width + 0.5f) << c.name;
        EXPECT_LE(placed.bottom(), area.top + area.height + 0.5f) << c.name;
    }
}

TEST(MapViewport, ZoomKeepsThePointedPositionUnderThePointerWithinItsLimits) {
    const ViewArea area = viewAreaOf(1200, 900);
    MapViewport viewport;
    // Near the image's middle, where the image need not be held inside the area.
    const float x = 284.0f + 766.0f / 2.0f + 30.0f;
    const float y = 794.0f / 2.0f - 20.0f;
    const ImagePosition held =
        imagePositionAt(placeImage(area, kImage.width, kImage.height, viewport), x, y);
    zoomAround(viewport, area, kImage.width, kImage.height, wheelZoomFactor(3.0), x, y);
    EXPECT_FLOAT_EQ(viewport.zoom, 2.0f);
    const ImagePosition after =
        imagePositionAt(placeImage(area, kImage.width, kImage.height, viewport), x, y);
    EXPECT_NEAR(after.x, held.x, 1e-3);
    EXPECT_NEAR(after.y, held.y, 1e-3);

    zoomAround(viewport, area, kImage.width, kImage.height, 100.0f, x, y);
    EXPECT_FLOAT_EQ(viewport.zoom, kMaximumZoom);
    // Back to 1x the whole image shows, centred, whatever the pointer did.
    zoomAround(viewport, area, kImage.width, kImage.height, 0.001f, 900.0f, 100.0f);
    EXPECT_FLOAT_EQ(viewport.zoom, 1.0f);
    EXPECT_FLOAT_EQ(placeImage(area, kImage.width, kImage.height, viewport).left,
                    284 + (766 - 432) / 2);
}

TEST(MapViewport, PanningStopsWhereTheImageWouldLeaveTheArea) {
    const ViewArea area = viewAreaOf(1200, 900);
    MapViewport viewport;
    panBy(viewport, area, kImage.width, kImage.height, 50.0f, 0.0f);
    EXPECT_FLOAT_EQ(viewport.centreX, 0.0f) << "nothing pans at 1x";
    zoomAround(viewport, area, kImage.width, kImage.height, 4.0f, 600.0f, 400.0f);
    panBy(viewport, area, kImage.width, kImage.height, 100000.0f, 100000.0f);
    const ImagePlacement placed = placeImage(area, kImage.width, kImage.height, viewport);
    // Dragged far right and down, the image's top-left corner stops at the area's.
    EXPECT_NEAR(placed.left, area.left, 1e-3);
    EXPECT_NEAR(placed.top, area.top, 1e-3);
}

TEST(MapViewport, AZoomedViewStaysOnTheImageWhenTheWindowGrows) {
    const ViewArea small = viewAreaOf(800, 600);
    MapViewport viewport;
    zoomAround(viewport, small, kImage.width, kImage.height, 8.0f, 500.0f, 300.0f);
    panBy(viewport, small, kImage.width, kImage.height, -100000.0f, -100000.0f);
    const ViewArea large = viewAreaOf(1920, 1200);
    keepInArea(viewport, large, kImage.width, kImage.height);
    const ImagePlacement placed = placeImage(large, kImage.width, kImage.height, viewport);
    EXPECT_NEAR(placed.right(), large.left + large.width, 1e-2);
    EXPECT_NEAR(placed.bottom(), large.top + large.height, 1e-2);
}

struct InspectionFixture : ::testing::Test {
    ViewArea area = viewAreaOf(1200, 900);
    MapInspection inspection;
    std::vector<std::pair<MapCell, MapCell>> measured;
    Measurer measure = [this](const MapCell& a, const MapCell& b) {
        measured.push_back({a, b});
        return Measurement{};
    };

    // The window pixel of the middle of playable cell (i, j) at the current view.
    std::pair<float, float> pixelOf(int i, int j) const {
        const ImagePlacement placed =
            placeImage(area, kImage.width, kImage.height, inspection.viewport);
        const float u = 16.0f + 4.0f * static_cast<float>(i) + 2.0f;
        const float v = 164.0f + 4.0f * static_cast<float>(kImage.playableHeight - 1 - j) + 2.0f;
        return {placed.left + u * placed.scale, placed.top + v * placed.scale};
    }
    void click(int i, int j, double seconds) {
        const auto [x, y] = pixelOf(i, j);
        leftPressed(inspection, area, x, y);
        leftReleased(inspection, area, kImage, x, y, seconds, measure);
    }
};

TEST_F(InspectionFixture, TheCellUnderThePointerIsThePlayableCellWithRowsFromTheBottom) {
    const auto [x, y] = pixelOf(0, 0);
    const std::optional<MapCell> corner = cellUnder(area, kImage, inspection.viewport, x, y);
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->column, 0);
    EXPECT_EQ(corner->row, 0);
    const auto [x2, y2] = pixelOf(99, 79);
    EXPECT_EQ(cellUnder(area, kImage, inspection.viewport, x2, y2)->row, 79);
    // The summary above the map, the margin and the panel hold no cell.
    const ImagePlacement placed =
        placeImage(area, kImage.width, kImage.height, inspection.viewport);
    EXPECT_FALSE(cellUnder(area, kImage, inspection.viewport, placed.left + 50, placed.top + 100));
    EXPECT_FALSE(cellUnder(area, kImage, inspection.viewport, placed.left + 5, y));
    EXPECT_FALSE(cellUnder(area, kImage, inspection.viewport, 100.0f, y));
    EXPECT_FALSE(cellUnder(area, InspectedImage{432, 560, 0, 0}, inspection.viewport, x, y))
        << "no map shown";
}

TEST_F(InspectionFixture, HoverFollowsThePointerAndEndsWhenItLeavesTheWindow) {
    const auto [x, y] = pixelOf(12, 34);
    EXPECT_TRUE(pointerMoved(inspection, area, kImage, x, y));
    ASSERT_TRUE(inspection.overlays.hovered);
    EXPECT_EQ(inspection.overlays.hovered->column, 12);
    EXPECT_FALSE(pointerMoved(inspection, area, kImage, x + 1.0f, y)) << "the same cell";
    EXPECT_TRUE(pointerLeft(inspection));
    EXPECT_FALSE(inspection.overlays.hovered);
    EXPECT_FALSE(pointerLeft(inspection));
}

TEST_F(InspectionFixture, TwoClicksMeasureAThirdStartsOverAndEscapeClears) {
    click(10, 20, 1.0);
    ASSERT_TRUE(inspection.overlays.pointA);
    EXPECT_TRUE(measured.empty());
    click(60, 70, 2.0);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].first.column, 10);
    EXPECT_EQ(measured[0].second.row, 70);
    EXPECT_TRUE(inspection.overlays.measurement);
    click(30, 30, 3.0);
    EXPECT_FALSE(inspection.overlays.measurement);
    EXPECT_EQ(inspection.overlays.pointA->column, 30);
    EXPECT_TRUE(clearMeasurement(inspection));
    EXPECT_FALSE(inspection.overlays.pointA);
    EXPECT_FALSE(clearMeasurement(inspection)) << "nothing left to clear";
}

TEST_F(InspectionFixture, ADoubleClickShowsTheWholeImageAndKeepsTheMeasurementAsItWas) {
    click(10, 20, 1.0);
    wheelTurned(inspection, area, kImage, 3.0, 600.0f, 400.0f);
    ASSERT_FLOAT_EQ(inspection.viewport.zoom, 2.0f);
    click(40, 40, 5.0);
    click(40, 40, 5.2);  // within the time and reach of the first: a double click
    EXPECT_FLOAT_EQ(inspection.viewport.zoom, 1.0f);
    // The first click of the two measured from A; the double click takes that back.
    EXPECT_FALSE(inspection.overlays.measurement);
    ASSERT_TRUE(inspection.overlays.pointA);
    EXPECT_EQ(inspection.overlays.pointA->column, 10);
    // Clicks further apart in time are two clicks: B, then a new A.
    click(40, 40, 7.0);
    EXPECT_TRUE(inspection.overlays.measurement);
    click(40, 40, 7.0 + kDoubleClickSeconds + 0.1);
    EXPECT_FALSE(inspection.overlays.measurement);
    EXPECT_EQ(inspection.overlays.pointA->column, 40);
}

TEST_F(InspectionFixture, ADragPansAndSetsNoPoint) {
    wheelTurned(inspection, area, kImage, 3.0, 600.0f, 400.0f);
    const MapViewport before = inspection.viewport;
    leftPressed(inspection, area, 600.0f, 400.0f);
    EXPECT_TRUE(pointerMoved(inspection, area, kImage, 560.0f, 380.0f));
    leftReleased(inspection, area, kImage, 560.0f, 380.0f, 1.0, measure);
    EXPECT_FLOAT_EQ(inspection.viewport.centreX, before.centreX + 40.0f / 2.0f);
    EXPECT_FLOAT_EQ(inspection.viewport.centreY, before.centreY + 20.0f / 2.0f);
    EXPECT_FALSE(inspection.overlays.pointA);
    // A press over the panel belongs to the controls.
    leftPressed(inspection, area, 100.0f, 400.0f);
    EXPECT_FALSE(inspection.pressed);
    // A few pixels of jitter are still a click.
    const auto [x, y] = pixelOf(50, 50);
    leftPressed(inspection, area, x, y);
    pointerMoved(inspection, area, kImage, x + 2.0f, y + 1.0f);
    leftReleased(inspection, area, kImage, x + 2.0f, y + 1.0f, 3.0, measure);
    EXPECT_TRUE(inspection.overlays.pointA);
}

}  // namespace
