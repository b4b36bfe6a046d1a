#include "loading/ramps.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "loading/xml_document.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

// Indexed by the element's dir code.
constexpr std::array<RampDirection, kRampDirectionCount> kRampDirections{{
    {false, -1, 0, 0, -1, -1, -1},
    {false, 1, 0, 0, 1, 0, 0},
    {false, 0, 1, -1, 0, -1, 0},
    {false, 0, -1, 1, 0, 0, -1},
    {true, -1, 0, -1, -1, -1, -1},
    {true, 0, -1, 1, -1, 0, -1},
    {true, 0, 1, -1, 1, -1, 0},
    {true, 1, 0, 1, 1, 0, 0},
}};

// Farther than any map reaches, and small enough for a cell to fit an int.
constexpr float kMaxRampCoordinate = 1.0e6f;
constexpr float kSnapDistance = 0.1f;

// Whole-map cell.
struct Cell {
    int x = 0;
    int y = 0;
};

Cell operator+(Cell a, Cell b) { return {a.x + b.x, a.y + b.y}; }
Cell operator-(Cell a, Cell b) { return {a.x - b.x, a.y - b.y}; }
Cell operator*(int k, Cell a) { return {k * a.x, k * a.y}; }
bool operator!=(Cell a, Cell b) { return a.x != b.x || a.y != b.y; }

struct RampWalk {
    Cell step;
    Cell side;
    Cell start;
    Cell end;
};

// Open: all layers, then no building. Open fully: all layers. Block: no ground movement.
void open(MapAnalysis& map, Cell c) {
    const MapPoint point = fromCell(map.frame, c.x, c.y);
    map.setAllLayers(point, 1);
    map.blockBuilding(point);
}

void openFully(MapAnalysis& map, Cell c) { map.setAllLayers(fromCell(map.frame, c.x, c.y), 1); }

void block(MapAnalysis& map, Cell c) { map.blockMovement(fromCell(map.frame, c.x, c.y)); }

// The four cells across the ramp at one position of a diagonal walk.
void openBand(MapAnalysis& map, Cell c, Cell side) {
    open(map, c);
    open(map, c + side);
    open(map, c - side);
    open(map, c - 2 * side);
}

// The five cells across the ramp at the middle cell of a diagonal iteration.
void openMiddleBand(MapAnalysis& map, Cell m, Cell side) {
    open(map, m);
    open(map, m + side);
    open(map, m + 2 * side);
    open(map, m - side);
    open(map, m - 2 * side);
}

void walkStraight(MapAnalysis& map, const RampWalk& walk) {
    block(map, walk.start - walk.step);
    block(map, walk.start - walk.step - walk.side);
    Cell c = walk.start;
    for (int i = 0; i < kRampWalkLimit && c != walk.end; ++i) {
        open(map, c);
        openFully(map, c + walk.side);
        open(map, c - walk.side);
        open(map, c - 2 * walk.side);
        c = c + walk.step;
    }
    block(map, c);
    block(map, c - walk.side);
}

// The first and the last band of a diagonal ramp: the game's own pathing grid closes
// c, c - side and c - 2 side there (the cliff corners at the ramp's two ends; every
// such cell on the 24 diagonal ramps of PersephoneAIE), and walks only c + side.
void openEndBand(MapAnalysis& map, Cell c, Cell side) {
    open(map, c + side);
    block(map, c);
    block(map, c - side);
    block(map, c - 2 * side);
}

// One diagonal iteration: the band at c, then the middle band one step across and
// along; answers the cell one more step on.
Cell diagonalIteration(MapAnalysis& map, Cell c, const RampWalk& walk) {
    const Cell middle = c - walk.side + walk.step;
    openMiddleBand(map, middle, walk.side);
    return middle + walk.step;
}

void walkDiagonal(MapAnalysis& map, const RampWalk& walk) {
    const Cell s = walk.start;
    block(map, s - walk.step);
    block(map, s - walk.step - walk.side);
    block(map, s - 2 * walk.step);
    block(map, s - 2 * walk.step + walk.side);
    openEndBand(map, s, walk.side);
    Cell c = diagonalIteration(map, s, walk);
    int remaining = kRampWalkLimit;
    while (c != walk.end && remaining > 0) {
        openBand(map, c, walk.side);
        c = diagonalIteration(map, c, walk);
        --remaining;
    }
    if (remaining == 0) {
        // A map file must not end the run: the ramp stays as far as it got.
        logError("Ramp algorithm failed.\n");
        return;
    }
    openEndBand(map, c, walk.side);
    const Cell f = c + walk.step;
    block(map, f - walk.side);
    block(map, f - 2 * walk.side);
    block(map, f - 2 * walk.side + walk.step);
    block(map, f - walk.side + walk.step);
}

float snapToWhole(float v) {
    if (std::fabs(v - std::ceil(v)) < kSnapDistance) return std::ceil(v);
    if (std::fabs(v - std::floor(v)) < kSnapDistance) return std::floor(v);
    return v;
}

bool isSaneCoordinate(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxRampCoordinate; }

// dir as a decimal integer; false when it holds no number.
bool parseDirection(const char* text, long& direction) {
    char* end = nullptr;
    direction = std::strtol(text, &end, 10);
    return end != text;
}

}  // namespace

bool parseRampPoint(const MapFrame& frame, const char* text, MapPoint& point) {
    const char* open = std::strstr(text, "c=(");
    if (!open) return false;
    const char* start = open + 3;
    const char* close = std::strstr(start, ") w");
    if (!close) return false;
    const std::string numbers(start, close);
    float x = 0.0f;
    float y = 0.0f;
    if (std::sscanf(numbers.c_str(), "%e, %e", &x, &y) != 2) return false;
    if (!isSaneCoordinate(x) || !isSaneCoordinate(y)) return false;
    point = fromMapPosition(frame, snapToWhole(x), snapToWhole(y));
    return true;
}

void applyRamp(MapAnalysis& map, const pugi::xml_node& element) {
    const char* dirText = attributeText(element, "dir");
    const char* leftText = attributeText(element, "leftLo");
    const char* rightText = attributeText(element, "rightLo");
    MapPoint left;
    MapPoint right;
    long dir = 0;
    if (!dirText || !leftText || !rightText) {
        logWarning("Unexpected ramp definition, ignoring.\n");
        return;
    }
    if (!parseDirection(dirText, dir) || dir < 0 || dir >= kRampDirectionCount) {
        logWarning("Unexpected ramp data, ignoring.\n");
        return;
    }
    if (!parseRampPoint(map.frame, leftText, left) ||
        !parseRampPoint(map.frame, rightText, right)) {
        logWarning("Unexpected ramp definition, ignoring.\n");
        return;
    }
    const RampDirection& d = kRampDirections[static_cast<std::size_t>(dir)];
    const Cell offset{d.endOffsetX, d.endOffsetY};
    RampWalk walk;
    walk.step = {d.stepX, d.stepY};
    walk.side = {d.sideX, d.sideY};
    walk.start = Cell{left.cellX, left.cellY} + offset;
    walk.end = Cell{right.cellX, right.cellY} + offset;
    if (d.diagonal) {
        walkDiagonal(map, walk);
    } else {
        walkStraight(map, walk);
    }
}

}  // namespace mapvane_internal
