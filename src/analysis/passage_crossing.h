// The shortest straight crossing of open ground through a point: what a choke's or
// a ramp's width is, and where its ends touch the obstacles on either side.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/map_structure.h"

namespace mapvane_internal {

struct MapAnalysis;

struct Crossing {
    std::array<PlanePoint, 2> ends;  // where the two rays enter a closed or outside cell
    float width = 0.0f;              // distance between the ends, map units
    // The middle of the ends; where equally narrow crossings, equally near the point,
    // run in mirrored directions, the mean of their middles (the ends are the first's).
    PlanePoint middle;
};

// Of kCrossingDirections directions over half a turn, the one whose two opposite
// rays from `through` are shortest together; of equals (within kCrossingTie) the
// one whose middle lies nearest `through`, so that a mirrored passage gives the
// mirrored crossing whichever direction comes first (see Crossing::middle). A ray ends
// where it enters a cell closed in `open` (one byte per playable cell) or leaves
// the playable area, so a corridor one cell wide is 1.0 across.
Crossing shortestCrossing(const MapAnalysis& map, const std::vector<std::uint8_t>& open,
                          PlanePoint through);

// Whether a cell the point lies in, or on the edge of, is open: a point on a cell
// edge belongs to both cells, whichever side rounding would pick.
bool touchesOpenCell(const MapAnalysis& map, const std::vector<std::uint8_t>& open,
                     PlanePoint point);

constexpr int kCrossingDirections = 32;
// Widths this close count as equal: rays along mirrored directions differ by rounding.
constexpr float kCrossingTie = 1.0e-4f;

}  // namespace mapvane_internal
