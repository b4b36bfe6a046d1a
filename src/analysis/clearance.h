// Clearance: the exact Euclidean distance from every playable cell's centre to the
// centre of the nearest cell that is blocked or lies outside the
// playable area, in cells. A cell on the rim of open ground has 1; a blocked cell 0.
//
// Unlike openness (a sweep-by-sweep value over graph links) this is a true distance
// transform, so that ridges and saddles sit where the geometry puts them.
#pragma once

#include <cstdint>
#include <vector>

namespace mapvane_internal {

struct MapAnalysis;

// One value per playable cell, index px + py * playableWidth, for the cells open in
// `open` (one byte per playable cell, non-zero open). Felzenszwalb and
// Huttenlocher's separable squared-distance transform: two passes of lower
// envelopes of parabolas, linear in the number of cells.
std::vector<float> cellClearance(const MapAnalysis& map, const std::vector<std::uint8_t>& open);

}  // namespace mapvane_internal
