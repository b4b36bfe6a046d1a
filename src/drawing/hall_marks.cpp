#include "drawing/hall_marks.h"

#include "drawing/image_layout.h"

namespace {

// The square of map positions centre +- half in image pixels, y downward.
UV::Rect imageBox(const MapSummary& summary, float x, float y, float half, UV::Color32 color,
                  bool filled) {
    const float scale = static_cast<float>(kImagePixelsPerCell);
    const float left =
        static_cast<float>(kMapLeft) + (x - half - summary.playableLowVertex.x) * scale;
    const float top = static_cast<float>(kMapTop) + (static_cast<float>(summary.playableHeight) -
                                                     (y + half - summary.playableLowVertex.y)) *
                                                        scale;
    const int side = static_cast<int>(2.0f * half * scale);
    const int l = static_cast<int>(left), t = static_cast<int>(top);
    return UV::solidRect(l, t, l + side, t + side, color, filled);
}

void drawWall(UV::RectManager& rects, const MapSummary& summary, const Wall& wall) {
    for (const WallBuilding& building : wall.buildings) {
        rects.drawRect(imageBox(summary, building.centre.x, building.centre.y,
                                0.5f * static_cast<float>(building.size), kWallColor, true));
    }
    if (wall.hasGap)
        rects.drawRect(imageBox(summary, wall.gap.x, wall.gap.y, 0.5f, kWallGapColor, true));
}

}  // namespace

void drawTownHallsAndWalls(UV::RectManager& rects, const MapSummary& summary,
                           const AnalysisResults& results) {
    for (const Base* base : results.bases) {
        if (base->hasTownHall) {
            rects.drawRect(
                imageBox(summary, base->townHall.x, base->townHall.y, 2.5f, kTownHallColor, false));
        }
    }
    for (const StartLocation* start : results.startLocations) {
        drawWall(rects, summary, start->mainRampWall);
        drawWall(rects, summary, start->naturalWall);
    }
}
