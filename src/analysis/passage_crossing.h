// The shortest straight crossing of open ground through a point: what a choke's or
// a ramp's width is, and where its ends touch the obstacles on either side.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/map_structure.h"

struct MapAnalysis;

struct Crossing {
    std::array<PlanePoint, 2> ends;  // where the two rays enter a closed or outside cell
    float width = 0.0f;              // distance between the ends, map units
};

// Of kCrossingDirections directions over half a turn, the one whose two opposite
// rays from `through` are shortest together (the first of equals). A ray ends
// where it enters a cell closed in `open` (one byte per playable cell) or leaves
// the playable area, so a corridor one cell wide is 1.0 across.
Crossing shortestCrossing(const MapAnalysis& map, const std::vector<std::uint8_t>& open,
                          PlanePoint through);

constexpr int kCrossingDirections = 32;
