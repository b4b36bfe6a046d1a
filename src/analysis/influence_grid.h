// Who gets to each ground cell first: for every cell open on Ground, the share of
// the start location nearest to it by ground against the next nearest, the share
// the base roles use, 100 x dT / (dS + dT). 50 is a cell both reach at once, 100 one
// that only the nearest reaches (or a map with one start location).
#pragma once

#include <vector>

class PathQueries;

constexpr float kNoShare = -1.0f;  // a blocked cell, or one no start location reaches

// playableWidth x playableHeight shares, index px + py * playableWidth. Runs (or
// reuses) a full Ground search from every start location's node.
std::vector<float> groundShareGrid(const PathQueries& queries);
