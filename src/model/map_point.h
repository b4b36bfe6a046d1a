// One location in every coordinate frame of a map at once.
//
// Frames: map position (floats, one unit per cell, y up), terrain vertex (integer
// map positions), cell (position truncated), playable vertex and playable cell
// (the same minus the playable area's lower-left corner) and view pixel (8 per cell).
#pragma once

// Frame globals, written by the MapInfo reader for the map being loaded and read
// by every maker below. Not reset when a map is deleted.
extern int playableLeft;
extern int playableBottom;
extern float playableLeftF;
extern float playableBottomF;
extern int pixelsPerCell;  // 8
extern float pixelScale;   // 8.0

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

// Every frame filled; the pixel is the centre of the containing cell.
MapPoint fromMapPosition(float x, float y);
// Cell-based: position at the cell centre; vertex fields hold their sentinels.
MapPoint fromCell(int cellX, int cellY);
MapPoint fromPlayableCell(int playableCellX, int playableCellY);
// Vertex-based: cell fields hold their sentinels.
MapPoint fromVertex(int vertexX, int vertexY);
