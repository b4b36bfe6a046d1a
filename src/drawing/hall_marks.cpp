/*
 * Draws town-hall outlines and wall cells over the map part of the result image. Map positions
 * become pixel squares through the frame of resultImageFrame, so the marks line up with whatever
 * else uses that frame. Town halls come first and walls after them, so a wall covers an outline
 * where they overlap.
 */
#include "drawing/hall_marks.h"

#include "drawing/image_layout.h"

namespace mapvane_internal {

namespace {

// The square of map positions centre +- half, from its top-left pixel.
UV::Rect imageBox(const CellFrame& frame, float x, float y, float half, UV::Color32 color,
                  bool filled) {
    // Map y grows northward and pixel y downward, so the top edge is y + half.
    const ImagePoint topLeft = framePixel(frame, x - half, y + half);
    // At four pixels per cell, half 2.5 gives a side of 20 pixels and half 0.5 gives 4.
    const int side = static_cast<int>(2.0f * half * static_cast<float>(frame.pixelsPerCell));
    return UV::solidRect(topLeft.x, topLeft.y, topLeft.x + side, topLeft.y + side, color, filled);
}

void drawWall(UV::RectManager& rects, const CellFrame& frame, const Wall& wall) {
    for (const WallBuilding& building : wall.buildings) {
        rects.drawRect(imageBox(frame, building.centre.x, building.centre.y,
                                0.5f * static_cast<float>(building.size), kWallColor, true));
    }
    if (wall.gap)
        rects.drawRect(imageBox(frame, wall.gap->x, wall.gap->y, 0.5f, kWallGapColor, true));
}

}  // namespace

void drawTownHallsAndWalls(UV::RectManager& rects, const MapSummary& summary,
                           const AnalysisResults& results) {
    const CellFrame frame = resultImageFrame(summary);
    for (const Base* base : results.bases) {
        if (base->townHall) {
            rects.drawRect(
                imageBox(frame, base->townHall->x, base->townHall->y, 2.5f, kTownHallColor, false));
        }
    }
    for (const StartLocation* start : results.startLocations) {
        // Either wall may be absent independently of the other.
        if (start->mainRampWall) drawWall(rects, frame, *start->mainRampWall);
        if (start->naturalWall) drawWall(rects, frame, *start->naturalWall);
    }
}

}  // namespace mapvane_internal
