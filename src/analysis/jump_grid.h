// The Blink and Siege maps of a whole map, made fast: the walks of one target offset
// from 64 neighbouring cells at once, shared out among threads by columns.
//
// Exactness: the fast grid visits the cells walkLine visits, deciding each step
// that the float equation could put in either of two cells with walkLine's own
// arithmetic, and counts by the same rule; it equals plainJumpGrid value for value.
#pragma once

#include <vector>

#include "analysis/jump_rule.h"

namespace mapvane_internal {

struct MapAnalysis;

// The same values as plainJumpGrid, made offset by offset: the walks of one
// target offset from 64 neighbouring cells of a row at once, and a target's
// shifted walks read from the unshifted walks of the neighbouring cells. Up to
// `threads` threads (1 or more) take blocks of 64 columns. `work`, when given,
// counts the cells and the 64-wide walks made.
std::vector<float> computeJumpGrid(const PathingGrid& grid, const JumpRange& range, int threads,
                                   JumpWork* work = nullptr);

// The threads the analysis gives computeJumpGrid: one per core.
int jumpThreadCount();

// The map's Blink and Siege maps from its layers, on every core; the window's job runs it
// after the pass table (nothing headless shows them).
void computeJumpMaps(MapAnalysis& map);

}  // namespace mapvane_internal
