/*
 * Draws the map pictures, each from a MapAnalysis and a CellFrame that places map positions in the
 * image. Filled cells and boxes collect in the drawers' RectBatch, while circles, polylines and
 * labels go to OpenGL directly. A drawer that mixes them therefore queues its rectangles first,
 * flushes, and then adds lines and text on top. Within the batch the order of calls decides what
 * covers what, so backdrops come first and marks later. Cells are counted from the lower left of
 * the playable area, and helpers turn them into grid slots or pixels.
 */
#include "drawing/render_views.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/influence_grid.h"
#include "analysis/roles.h"
#include "analysis/summary_figures.h"
#include "config/configuration.h"
#include "drawing/drawing_primitives.h"
#include "drawing/render_colors.h"
#include "drawing/structure_view.h"

namespace mapvane_internal {

namespace {

constexpr float kTownHallHalf = 2.5f;  // a start location's 5 x 5 town hall
constexpr float kBaseHalf = 1.5f;
constexpr float kChokeHalf = 1.0f;
constexpr float kTowerHalf = 1.0f;

// Cells are numbered row by row: with 100 columns, column 3 of row 2 is number 203.
std::size_t cellNumber(const CellFrame& frame, int i, int j) {
    return static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * frame.columns;
}

// Takes a cell of the playable area and one of the pathing layers; any value but 0 counts as open.
bool openOn(const MapAnalysis& map, int i, int j, int layer) {
    return map.pathing[layerSlot(map.cellIndex(i, j), layer)] != 0;
}

int cliffLevelOf(const MapAnalysis& map, const CellFrame& frame, int i, int j) {
    // This grid has one more entry per row than there are columns, so its stride differs from
    // cellNumber's: with 100 columns, column 3 of row 2 is entry 205.
    const int level = map.cliffLevels[static_cast<std::size_t>(i) +
                                      static_cast<std::size_t>(j) * (frame.columns + 1)];
    // Keeps the level between 0 and kHighestCliffLevel, the range levelColor builds its colour
    // names from.
    return std::min(kHighestCliffLevel, std::max(0, level));
}

UV::Color32 levelColor(int level) { return settingColor("terrainElev" + std::to_string(level)); }

// A rectangle of map positions, centre +- half cells, filled or as an outline.
UV::Rect mapBox(const CellFrame& frame, float x, float y, float half, UV::Color32 color,
                bool filled) {
    // Map y grows upward and image y downward, so the top edge is at y + half.
    const ImagePoint topLeft = framePixel(frame, x - half, y + half);
    const ImagePoint bottomRight = framePixel(frame, x + half, y - half);
    return UV::solidRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, color, filled);
}

// The whole-map cell a stamped point names (its vertex coordinates), as in the
// window's destructible view.
UV::Rect stampedCell(const CellFrame& frame, const MapPoint& point, UV::Color32 color) {
    // The point counts from the whole map's corner and the frame from the playable area's, so the
    // frame's origin is taken off: vertex 20 with mapLeft at 16 is column 4.
    const int i = point.vertexX - static_cast<int>(frame.mapLeft);
    const int j = point.vertexY - static_cast<int>(frame.mapBottom);
    return cellSquare(frame, i, j, color);
}

// Open ground by its cliff level, dimmed, under the pictures that mark things on it.
void drawBackdrop(const PictureDrawers& drawers, const CellFrame& frame, const MapAnalysis& map) {
    for (int i = 0; i < frame.columns; ++i) {
        for (int j = 0; j < frame.rows; ++j) {
            // Blocked cells are left out and keep the image's black background.
            if (!openOn(map, i, j, GroundNoDestructibles)) continue;
            drawers.cells->drawRect(
                cellSquare(frame, i, j, dimmedColor(levelColor(cliffLevelOf(map, frame, i, j)))));
        }
    }
}

// The radius is in cells and is scaled to pixels here. The circle doesn't go through the batch, so
// callers flush their rectangles before drawing rings.
void drawRing(const CellFrame& frame, float x, float y, float radius, UV::Color32 color) {
    const ImagePoint centre = framePixel(frame, x, y);
    drawCircle(radius * static_cast<float>(frame.pixelsPerCell), static_cast<float>(centre.x),
               static_cast<float>(centre.y), frame.pixelHeight(), color);
}

// Converts a route's map positions to pixels in the same order; an empty route gives an empty
// list.
std::vector<ImagePoint> placed(const CellFrame& frame, const std::vector<MapPoint>& points) {
    std::vector<ImagePoint> pixels;
    for (const MapPoint& point : points) pixels.push_back(framePixel(frame, point.x, point.y));
    return pixels;
}

// About the widest character of the small font, to keep labels inside the picture.
constexpr int kLabelCharacterWidth = 7;

// Estimates the pixel width of the longest line, as a newline restarts the count. For "1\nspace:
// 40 (3 CCs)" the second line has 17 characters, which gives 119 pixels.
int widestLine(const std::string& text) {
    int widest = 0;
    int line = 0;
    for (const char character : text) {
        line = character == '\n' ? 0 : line + 1;
        widest = std::max(widest, line);
    }
    return widest * kLabelCharacterWidth;
}

// A label right of an object (its right edge at x + half), or left of it where it
// would run past the picture's right edge.
void label(const PictureDrawers& drawers, const CellFrame& frame, float x, float y, float half,
           const std::string& text) {
    // Starts half a cell beyond the object's right edge and one cell above its centre.
    ImagePoint at = framePixel(frame, x + half + 0.5f, y + 1.0f);
    if (at.x + widestLine(text) > frame.pixelWidth()) {
        // On the left side the text has to end half a cell before the object, so its estimated
        // width is taken off the starting point; the height stays the same.
        at.x = framePixel(frame, x - half - 0.5f, y).x - widestLine(text);
    }
    drawers.fonts->drawPlain(static_cast<float>(at.x), static_cast<float>(at.y), UV::kSmallFont,
                             text.c_str());
}

// Roles without a colour of their own share the one for none.
const char* roleColorName(BaseRole role) {
    switch (role) {
        case Main:
            return "baseClass-main";
        case Natural:
            return "baseClass-natural";
        case Third:
            return "baseClass-third";
        default:
            return "baseClass-none";
    }
}

// Kinds not listed here are coloured as regular minerals.
const char* resourceColorName(int kind) {
    switch (kind) {
        case RichMineralField:
            return "HYMinerals";
        case VespeneGeyser:
        case RichVespeneGeyser:
            return "regGeyser";
        default:
            return "regMinerals";
    }
}

// A mineral field covers two cells side by side, a geyser three by three.
UV::Rect resourceBox(const CellFrame& frame, const Resource& resource) {
    const UV::Color32 color = settingColor(resourceColorName(resource.kind));
    if (isGeyserKind(resource.kind)) {
        return mapBox(frame, resource.x, resource.y, 1.5f, color, true);
    }
    // Half extents of 1 and 0.5 cells make the field two cells wide and one high, which mapBox
    // can't do with its single half size.
    const ImagePoint topLeft = framePixel(frame, resource.x - 1.0f, resource.y + 0.5f);
    const ImagePoint bottomRight = framePixel(frame, resource.x + 1.0f, resource.y - 0.5f);
    return UV::solidRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, color, true);
}

void drawSpaceInMain(const PictureDrawers& drawers, const CellFrame& frame,
                     const MapAnalysis& map) {
    const UV::Color32 color = settingColor("spaceInMain");
    for (const auto& start : map.startLocations) {
        for (const int cell : mainRegionCells(map, *start)) {
            drawers.cells->drawRect(
                cellSquare(frame, cell % frame.columns, cell / frame.columns, color));
        }
    }
}

void drawStartOutlines(const PictureDrawers& drawers, const CellFrame& frame,
                       const MapAnalysis& map) {
    const UV::Color32 color = settingColor("startLocation");
    for (const auto& start : map.startLocations) {
        drawers.cells->drawRect(mapBox(frame, start->x, start->y, kTownHallHalf, color, false));
        // A second outline an eighth of a cell further in, at 2.375 instead of 2.5, thickens the
        // frame. Being outlines, both make RectBatch flush first, so they lie over everything
        // queued before them.
        drawers.cells->drawRect(
            mapBox(frame, start->x, start->y, kTownHallHalf - 0.125f, color, false));
    }
}

// Queues resources, then bases, main chokes and watchtowers, so a later kind covers an earlier one
// where they overlap.
void drawBaseMarks(const PictureDrawers& drawers, const CellFrame& frame, const MapAnalysis& map) {
    for (const auto& resource : map.resources)
        drawers.cells->drawRect(resourceBox(frame, *resource));
    for (const auto& base : map.bases) {
        drawers.cells->drawRect(mapBox(frame, base->location.x, base->location.y, kBaseHalf,
                                       settingColor(roleColorName(base->role)), true));
    }
    for (const auto& start : map.startLocations) {
        // A start location may have no main choke; it then gets no mark here and no ring in
        // drawBaseRings.
        if (!start->mainChoke) continue;
        drawers.cells->drawRect(mapBox(frame, start->mainChoke->x, start->mainChoke->y, kChokeHalf,
                                       settingColor("mainChoke"), true));
    }
    for (const auto& tower : map.watchtowers) {
        drawers.cells->drawRect(
            mapBox(frame, tower->x, tower->y, kTowerHalf, settingColor("watchTower"), true));
    }
}

// Each base's town-hall footprint outlined in its role's colour; the walls' buildings
// filled, the natural wall's gap cell in its own colour.
void drawHallsAndWalls(const PictureDrawers& drawers, const CellFrame& frame,
                       const MapAnalysis& map) {
    for (const auto& base : map.bases) {
        // Bases without a town-hall position have no footprint to outline.
        if (!base->townHall) continue;
        drawers.cells->drawRect(mapBox(frame, base->townHall->x, base->townHall->y, kTownHallHalf,
                                       settingColor(roleColorName(base->role)), false));
    }
    const UV::Color32 building = settingColor("wallBuilding");
    for (const auto& start : map.startLocations) {
        // Both walls are optional and are handled alike through pointers, which avoids copying
        // them; one that is not set is skipped.
        for (const std::optional<Wall>* wall : {&start->mainRampWall, &start->naturalWall}) {
            if (!*wall) continue;
            for (const WallBuilding& part : (*wall)->buildings) {
                const float half = 0.5f * static_cast<float>(part.size);
                // Each building is drawn an eighth of a cell smaller on every side, so that
                // neighbours stay apart: size 3 gives a half of 1.375, and two touching buildings
                // show a quarter-cell gap.
                drawers.cells->drawRect(
                    mapBox(frame, part.centre.x, part.centre.y, half - 0.125f, building, true));
            }
            if (const std::optional<MapPoint>& gap = (*wall)->gap) {
                drawers.cells->drawRect(
                    mapBox(frame, gap->x, gap->y, 0.5f, settingColor("wallGap"), true));
            }
        }
    }
}

void drawBaseRings(const CellFrame& frame, const MapAnalysis& map) {
    // The radius comes from the map's own settings, whereas settingColor with a name alone reads
    // the start-up settings.
    const float chokeRadius = getFloatConstant(*map.settings, "spaceInMainChokeRadius");
    for (const auto& start : map.startLocations) {
        if (!start->mainChoke) continue;
        drawRing(frame, start->mainChoke->x, start->mainChoke->y, chokeRadius,
                 settingColor("mainChoke"));
    }
    for (const auto& tower : map.watchtowers) {
        drawRing(frame, tower->x, tower->y, tower->visionRadius, settingColor("watchTowerRadius"));
    }
}

void drawBaseLabels(const PictureDrawers& drawers, const CellFrame& frame, const MapAnalysis& map) {
    for (const auto& start : map.startLocations) {
        char text[96];
        // The newline splits the label in two, and widestLine measures the longer part when label
        // places it.
        std::snprintf(text, sizeof text, "%d\nspace: %d (%d CCs)", start->clockNumber,
                      start->spaceInMain, commandCentresInMain(*start));
        label(drawers, frame, start->x, start->y, kTownHallHalf, text);
    }
}

// Lists one line per start location, in the map's order and labelled with its clock number, such
// as "6: 75".
std::string influenceText(const MapAnalysis& map, const Base& base) {
    std::string text;
    for (const auto& start : map.startLocations) {
        const auto found = base.influence.find(start.get());
        // A start location with no entry for this base is shown as 0 instead of being left out, so
        // every base has the same lines.
        const float value = found == base.influence.end() ? 0.0f : found->second;
        char line[48];
        // The newline goes before each line but the first, so the text neither starts nor ends
        // with an empty line.
        std::snprintf(line, sizeof line, "%s%d: %.0f", text.empty() ? "" : "\n", start->clockNumber,
                      static_cast<double>(value));
        text += line;
    }
    return text;
}

// Starts from 0, so a base with no influence entries gives 0 and takes the influence1 colour in
// the picture.
float highestInfluence(const Base& base) {
    float highest = 0.0f;
    for (const auto& entry : base.influence) highest = std::max(highest, entry.second);
    return highest;
}

}  // namespace

// Lays the playable area into an image from pixel (0, 0) at a fixed scale. Its low vertex becomes
// the frame's origin, which is what lets framePixel take whole-map positions and cellSquare take
// playable cells.
CellFrame pictureFrameOf(const MapAnalysis& map) {
    const MapPoint& low = map.playableLowVertex;
    return CellFrame{{0, 0}, kPicturePixelsPerCell, map.playableWidth, map.playableHeight, low.x,
                     low.y};
}

void drawTerrainPicture(const PictureDrawers& drawers, const CellFrame& frame,
                        const MapAnalysis& map) {
    for (int i = 0; i < frame.columns; ++i) {
        for (int j = 0; j < frame.rows; ++j) {
            const UV::Color32 level = levelColor(cliffLevelOf(map, frame, i, j));
            const bool open = openOn(map, i, j, GroundNoDestructibles);
            // Blocked cells are drawn dimmed here, unlike in drawBackdrop, so their cliff levels
            // stay visible.
            drawers.cells->drawRect(cellSquare(frame, i, j, open ? level : dimmedColor(level)));
        }
    }
    for (const MapPoint& cell : map.sightBlockerCells)
        drawers.cells->drawRect(stampedCell(frame, cell, settingColor("LoSB")));
    // Destructibles are queued after the sight blockers and cover them in a cell that is in both
    // lists.
    for (const MapPoint& cell : map.destructibleCells)
        drawers.cells->drawRect(stampedCell(frame, cell, settingColor("destruct")));
    drawers.cells->flush();
}

void drawPathingPicture(const PictureDrawers& drawers, const CellFrame& frame,
                        const MapAnalysis& map) {
    const UV::Color32 clear = settingColor("pathingClear");
    const UV::Color32 blocked = settingColor("pathingBlocked");
    for (int i = 0; i < frame.columns; ++i) {
        for (int j = 0; j < frame.rows; ++j) {
            // This picture reads the Ground layer, while the terrain, backdrop and openness
            // drawing read GroundNoDestructibles. Every cell gets one of two colours, so none
            // stays black.
            drawers.cells->drawRect(
                cellSquare(frame, i, j, openOn(map, i, j, Ground) ? clear : blocked));
        }
    }
    drawers.cells->flush();
}

void drawBasesPicture(const PictureDrawers& drawers, const CellFrame& frame,
                      const MapAnalysis& map) {
    // From here the order goes from the widest areas to the finest marks: the backdrop, the main
    // regions, the base marks, then the outlines and walls that must stay visible on top.
    drawBackdrop(drawers, frame, map);
    drawSpaceInMain(drawers, frame, map);
    drawBaseMarks(drawers, frame, map);
    drawStartOutlines(drawers, frame, map);
    drawHallsAndWalls(drawers, frame, map);
    // Rings and labels bypass the batch, so without this flush the queued rectangles would be
    // painted over them later.
    drawers.cells->flush();
    drawBaseRings(frame, map);
    drawBaseLabels(drawers, frame, map);
}

void drawOpennessPicture(const PictureDrawers& drawers, const CellFrame& frame,
                         const MapAnalysis& map) {
    const float renderMax = getFloatConstant(*map.settings, "opennessRenderMax");
    for (int i = 0; i < frame.columns; ++i) {
        for (int j = 0; j < frame.rows; ++j) {
            const float value = map.openness[layerSlot(map.cellIndex(i, j), GroundNoDestructibles)];
            // Cells with no openness stay black, which sets them apart from the gradient's low
            // end.
            if (value <= 0.0f) continue;
            drawers.cells->drawRect(
                cellSquare(frame, i, j, opennessGradientColor(value, renderMax)));
        }
    }
    drawers.cells->flush();
}

void drawShortestPicture(const PictureDrawers& drawers, const CellFrame& frame,
                         const MapAnalysis& map) {
    drawBackdrop(drawers, frame, map);
    drawStartOutlines(drawers, frame, map);
    // The routes are drawn directly and have to come after the backdrop and outlines.
    drawers.cells->flush();
    const int height = frame.pixelHeight();
    for (const PairRoutes& routes : map.figures.pairRoutes) {
        // The air route is just the straight line between the pair's two ends. It is drawn first,
        // so the ground and cliff routes lie over it where they coincide.
        drawPolyline(placed(frame, {routes.from, routes.to}), settingColor("shortestPathAir"),
                     height);
        drawPolyline(placed(frame, routes.ground), settingColor("shortestPathGround"), height);
        drawPolyline(placed(frame, routes.cliff), settingColor("shortestPathCWalk"), height);
    }
}

void drawInfluencePicture(const PictureDrawers& drawers, const CellFrame& frame,
                          const MapAnalysis& map) {
    drawBackdrop(drawers, frame, map);
    for (const auto& base : map.bases) {
        const UV::Color32 color = blendColor(settingColor("influence1"), settingColor("influence2"),
                                             highestInfluence(*base) / 100.0f);
        drawers.cells->drawRect(
            mapBox(frame, base->location.x, base->location.y, kBaseHalf, color, true));
    }
    drawStartOutlines(drawers, frame, map);
    drawers.cells->flush();
    // Labels wait until all bases are drawn, so that no base's square covers a neighbour's text.
    for (const auto& base : map.bases) {
        label(drawers, frame, base->location.x, base->location.y, kBaseHalf,
              influenceText(map, *base));
    }
}

void drawInfluenceHeatPicture(const PictureDrawers& drawers, const CellFrame& frame,
                              const MapAnalysis& map) {
    // One share per playable cell. The size matches cellNumber's range because pictureFrameOf
    // takes its columns and rows from the same width and height.
    const std::vector<float> shares =
        groundShareGrid(map.figures.startGrids, static_cast<std::size_t>(map.playableWidth) *
                                                    static_cast<std::size_t>(map.playableHeight));
    for (int i = 0; i < frame.columns; ++i) {
        for (int j = 0; j < frame.rows; ++j) {
            const float share = shares[cellNumber(frame, i, j)];
            // kNoShare marks a cell without a share; it is skipped before it can be read as a low
            // share and coloured.
            if (share == kNoShare) continue;
            drawers.cells->drawRect(cellSquare(frame, i, j, groundShareColor(share)));
        }
    }
    drawStartOutlines(drawers, frame, map);
    drawers.cells->flush();
}

void drawStructurePicture(const PictureDrawers& drawers, const CellFrame& frame,
                          const MapAnalysis& map) {
    // Nothing is flushed here; drawMapPicture flushes the batch after its drawer returns, which
    // covers any rectangles still queued.
    drawStructure(*drawers.cells, *drawers.fonts, map, frame);
}

}  // namespace mapvane_internal
