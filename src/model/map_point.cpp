/*
 * Builds points from a position, a cell or a vertex, subtracting the frame's corner to get the
 * playable fields. Fields a maker does not assign keep the sentinels MapPoint starts with.
 */
#include "model/map_point.h"

namespace mapvane_internal {

MapPoint fromMapPosition(const MapFrame& frame, float x, float y) {
    const float leftF = static_cast<float>(frame.left);
    const float bottomF = static_cast<float>(frame.bottom);
    MapPoint p;
    p.x = x;
    p.y = y;
    // Adding a half before the cast rounds to the nearest vertex, for positions that are not
    // negative: 10.6 lies in cell 10 but gives vertex 11.
    p.vertexX = static_cast<int>(x + 0.5f);
    p.vertexY = static_cast<int>(y + 0.5f);
    p.cellX = static_cast<int>(x);
    p.cellY = static_cast<int>(y);
    p.playableVertexX = p.vertexX - frame.left;
    p.playableVertexY = p.vertexY - frame.bottom;
    p.playableCellX = p.cellX - frame.left;
    p.playableCellY = p.cellY - frame.bottom;
    // Cell 10 with left 4 gives (10 + 0.5 - 4) * 8 = 52, the same pixel fromCell reaches in
    // integers as 6 * 8 + 4.
    p.pixelX = static_cast<int>((static_cast<float>(p.cellX) + 0.5f - leftF) * kPixelScale);
    p.pixelY = static_cast<int>((static_cast<float>(p.cellY) + 0.5f - bottomF) * kPixelScale);
    return p;
}

MapPoint fromCell(const MapFrame& frame, int cellX, int cellY) {
    MapPoint p;
    p.x = static_cast<float>(cellX) + 0.5f;
    p.y = static_cast<float>(cellY) + 0.5f;
    p.cellX = cellX;
    p.cellY = cellY;
    p.playableCellX = cellX - frame.left;
    p.playableCellY = cellY - frame.bottom;
    p.pixelX = p.playableCellX * kPixelsPerCell + kPixelsPerCell / 2;
    p.pixelY = p.playableCellY * kPixelsPerCell + kPixelsPerCell / 2;
    return p;
}

MapPoint fromPlayableCell(const MapFrame& frame, int playableCellX, int playableCellY) {
    // fromCell subtracts the corner again, so the playable fields come out as passed in.
    return fromCell(frame, playableCellX + frame.left, playableCellY + frame.bottom);
}

MapPoint fromVertex(const MapFrame& frame, int vertexX, int vertexY) {
    MapPoint p;
    p.x = static_cast<float>(vertexX);
    p.y = static_cast<float>(vertexY);
    p.vertexX = vertexX;
    p.vertexY = vertexY;
    p.playableVertexX = vertexX - frame.left;
    p.playableVertexY = vertexY - frame.bottom;
    // A vertex is a cell's corner, so no half cell is added: playable vertex 6 gives pixel 48.
    p.pixelX = p.playableVertexX * kPixelsPerCell;
    p.pixelY = p.playableVertexY * kPixelsPerCell;
    return p;
}

}  // namespace mapvane_internal
