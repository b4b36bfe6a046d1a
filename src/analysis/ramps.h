// Ramps: the open slopes between two cliff levels.
//
// Method: a ramp's step is the run of cells open on GroundNoDestructibles whose four
// corners lie on different cliff levels (a cliff is blocked; only a ramp leaves such
// cells open). Each eight-connected run of step cells is grown through the open
// cells that cannot be built on, up to "rampReach" cells from the step, as the
// game's own ramps are pathable but not placeable (the rule bot libraries use on
// the game's grids). A run is a ramp when flat open ground touches it on both its
// upper and its lower level.
//
// Ramps are found before the regions, which grow on flat ground only: the floods
// of the two levels never meet on a slope, so every ramp between two regions parts
// them at the slope itself, never at a wider place below it.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/passage_crossing.h"
#include "model/map_structure.h"

namespace mapvane_internal {

struct MapAnalysis;

// Fills structure.ramps (no regions yet) and structure.rampOfCell, numbered in the
// order of their first step cell; widths are crossings of `ground` (structureGround).
void findRamps(MapAnalysis& map, const std::vector<std::uint8_t>& ground);

// After the flat regions: gives every ramp cell the region of the nearer edge (a
// flood from both edges at once, meeting across the middle of the slope), then each
// ramp its regions above and below (the region most of each edge's cells lie in).
void assignRampRegions(MapAnalysis& map);

// After assignRampRegions: a ramp whose foot falls into separate groups of cells in
// different regions is slopes that share their top; each becomes a ramp of its own,
// its cells those nearer its foot (cells as near two feet belong to neither). Ramps
// are numbered again, in the order of their first cell; `ground` is structureGround.
void splitForkedRamps(MapAnalysis& map, const std::vector<std::uint8_t>& ground);

struct RampCrossing {
    PlanePoint middle;  // map position the crossing runs through
    Crossing crossing;
};

// The ramp's width, measured through its middle: its mean position where that lies
// on one of its cells, else its cell nearest the mean (of equally near cells the
// one of the narrowest crossing). `ground` is structureGround.
RampCrossing rampCrossing(const MapAnalysis& map, const std::vector<std::uint8_t>& ground,
                          const Ramp& ramp);

}  // namespace mapvane_internal
