/*
 * Fills every coordinate frame that applies to a point once, at its making, from the frame
 * globals. A point made before the playable corner is set or changed keeps its old playable and
 * pixel values. The int and float forms of the corner and of the pixel scale must agree, because
 * fromMapPosition uses the float ones for pixels and the other makers the int ones.
 */
#include "model/map_point.h"

int playableLeft = 0;
int playableBottom = 0;
float playableLeftF = 0.0f;
float playableBottomF = 0.0f;
int pixelsPerCell = 8;
float pixelScale = 8.0f;

MapPoint fromMapPosition(float x, float y) {
    MapPoint p;
    p.x = x;
    p.y = y;
    // Adding a half before truncating picks the nearest vertex, while the cell is the one
    // containing the position: x = 10.7 gives vertex 11 but cell 10.
    p.vertexX = static_cast<int>(x + 0.5f);
    p.vertexY = static_cast<int>(y + 0.5f);
    p.cellX = static_cast<int>(x);
    p.cellY = static_cast<int>(y);
    p.playableVertexX = p.vertexX - playableLeft;
    p.playableVertexY = p.vertexY - playableBottom;
    p.playableCellX = p.cellX - playableLeft;
    p.playableCellY = p.cellY - playableBottom;
    p.pixelX = static_cast<int>((static_cast<float>(p.cellX) + 0.5f - playableLeftF) * pixelScale);
    p.pixelY =
        static_cast<int>((static_cast<float>(p.cellY) + 0.5f - playableBottomF) * pixelScale);
    return p;
}

MapPoint fromCell(int cellX, int cellY) {
    MapPoint p;
    p.x = static_cast<float>(cellX) + 0.5f;
    p.y = static_cast<float>(cellY) + 0.5f;
    p.cellX = cellX;
    p.cellY = cellY;
    p.playableCellX = cellX - playableLeft;
    p.playableCellY = cellY - playableBottom;
    // The half cell moves the pixel to the cell's centre, matching fromMapPosition: cell 10 with
    // playableLeft 4 gives 6 * 8 + 4 = 52.
    p.pixelX = p.playableCellX * pixelsPerCell + pixelsPerCell / 2;
    p.pixelY = p.playableCellY * pixelsPerCell + pixelsPerCell / 2;
    return p;
}

MapPoint fromPlayableCell(int playableCellX, int playableCellY) {
    return fromCell(playableCellX + playableLeft, playableCellY + playableBottom);
}

MapPoint fromVertex(int vertexX, int vertexY) {
    MapPoint p;
    p.x = static_cast<float>(vertexX);
    p.y = static_cast<float>(vertexY);
    p.vertexX = vertexX;
    p.vertexY = vertexY;
    p.playableVertexX = vertexX - playableLeft;
    p.playableVertexY = vertexY - playableBottom;
    p.pixelX = p.playableVertexX * pixelsPerCell;
    p.pixelY = p.playableVertexY * pixelsPerCell;
    return p;
}
