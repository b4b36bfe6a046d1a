// Who gets to each ground cell first: for every cell open on Ground, the share of
// the start location nearest to it by ground against the next nearest, the share
// the base roles use, 100 x dT / (dS + dT). 50 is a cell both reach at once, 100 one
// that only the nearest reaches (or a map with one start location).
#pragma once

#include <cstddef>
#include <vector>

#include "model/map_figures.h"

namespace mapvane_internal {

constexpr float kNoShare = -1.0f;  // a blocked cell, or one no start location reaches

// One share per cell of the start locations' ground distance grids (cells of them,
// index px + py * playableWidth).
std::vector<float> groundShareGrid(const std::vector<StartDistanceGrid>& starts, std::size_t cells);

}  // namespace mapvane_internal
