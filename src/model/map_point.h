// One location in every coordinate frame of a map at once.
//
// Frames: map position (floats, one unit per cell, y up), terrain vertex (integer
// map positions), cell (position truncated), playable vertex and playable cell
// (the same minus the playable area's lower-left corner) and view pixel (8 per cell).
#pragma once

namespace mapvane_internal {

// The playable area's lower-left corner, in whole-map cells (equally vertices): the
// origin of the playable frames and of the view pixels. One per map
// (MapAnalysis::frame, set by the MapInfo reader); {0, 0} until then.
struct MapFrame {
    int left = 0;
    int bottom = 0;
};

constexpr int kPixelsPerCell = 8;
constexpr float kPixelScale = 8.0f;

// Sentinels of fields that do not apply to how a point was made.
constexpr int kNoVertex = -12345;
constexpr int kNoCell = -23456;
constexpr int kNoPlayableVertex = -34567;
constexpr int kNoPlayableCell = -45678;

// Twelve 4-byte fields in this order; records that embed a point put it first.
struct MapPoint {
    float x = 0.0f;  // map position
    float y = 0.0f;
    int vertexX = kNoVertex;  // whole-map vertex
    int vertexY = kNoVertex;
    int cellX = kNoCell;  // whole-map cell
    int cellY = kNoCell;
    int playableVertexX = kNoPlayableVertex;
    int playableVertexY = kNoPlayableVertex;
    int playableCellX = kNoPlayableCell;
    int playableCellY = kNoPlayableCell;
    int pixelX = 0;  // view pixel; always set
    int pixelY = 0;
};
static_assert(sizeof(MapPoint) == 48, "MapPoint is twelve 4-byte fields");

// Every maker takes the frame of the map the point belongs to.

// Every frame filled; the pixel is the centre of the containing cell.
MapPoint fromMapPosition(const MapFrame& frame, float x, float y);
// Cell-based: position at the cell centre; vertex fields hold their sentinels.
MapPoint fromCell(const MapFrame& frame, int cellX, int cellY);
MapPoint fromPlayableCell(const MapFrame& frame, int playableCellX, int playableCellY);
// Vertex-based: cell fields hold their sentinels.
MapPoint fromVertex(const MapFrame& frame, int vertexX, int vertexY);

}  // namespace mapvane_internal
