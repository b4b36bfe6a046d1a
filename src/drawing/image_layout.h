// Where the map sits in the result image: four pixels per playable cell, north up,
// the top-left corner at (16, 164), below the summary. Positions are image pixels
// with y growing downward from the image's top edge.
#pragma once

#include "model/analysis_results.h"
#include "toolkit/rect.h"

constexpr int kMapLeft = 16;
constexpr int kMapTop = 164;
constexpr int kImagePixelsPerCell = 4;

struct ImagePoint {
    int x = 0;
    int y = 0;
};

// Left edge of whole-map column c + 1, for a whole number c: the playable area's
// left edge (mapSummary's playableLowVertex) is column 0.
int imageX(const MapSummary& summary, float c);
// Bottom edge of whole-map row r - 1 (the top edge of row r), for a whole number r.
int imageY(const MapSummary& summary, float r);

// Top-left corner of the cell holding the map position (x, y).
ImagePoint mapPositionPixel(const MapSummary& summary, float x, float y);

// The filled 4 x 4 square of playable cell column i, row j (rows from the bottom).
UV::Rect cellSquare(const MapSummary& summary, int i, int j, UV::Color32 color);
