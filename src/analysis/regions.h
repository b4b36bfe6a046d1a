// Regions: the open ground split into areas separated by narrow passages.
//
// Method (after BWEM's area growing): every open cell of structureGround is
// taken in falling clearance (clearance.h), the cells of one clearance in rings
// outward from the regions already grown. A cell with no labelled four-neighbour
// seeds a region (a connected patch of them one region); next to one region it joins it; where two
// regions meet they merge when the smaller one is still small ("regionMergeCells"),
// still narrow ("regionMergeClearance"), or when the cell is nearly as clear as the
// lower of the two peaks ("regionMergeRatio"). Otherwise the cell joins the larger
// one and is a frontier cell between them: the floods meet at the saddle, the
// narrowest place between two wide areas, which is where the chokes are.
//
// The ground they split is structureGround: open without destructibles or without
// resources, so that a passage rocks close still parts two regions and shows as a
// choke closed by destructibles, and a mineral line does not cut the ground behind
// it off its base. Every cell open on Ground is open there, so every Ground cell
// has exactly one region.
#pragma once

#include <cstdint>
#include <vector>

namespace mapvane_internal {

struct MapAnalysis;

// One byte per playable cell: open on GroundNoDestructibles or on
// GroundThroughResources.
std::vector<std::uint8_t> structureGround(const MapAnalysis& map);

// Where two regions met without merging: the raw material of the chokes.
struct FrontierCell {
    int cell = 0;   // playable cell number
    int first = 0;  // the two region numbers, first < second
    int second = 0;
};

struct RegionGrowth {
    std::vector<std::uint8_t> open;      // structureGround
    std::vector<float> clearance;        // cellClearance of it
    std::vector<FrontierCell> frontier;  // in the order the cells were taken
};

// Fills structure.regionOfCell and structure.regions (numbered by their first cell
// in cell order; centre, size and peak clearance; no bases yet). Grows over flat
// cells only when the ramps are found (findRamps), then gives the ramp cells theirs.
RegionGrowth findRegions(MapAnalysis& map, std::vector<std::uint8_t> open);

}  // namespace mapvane_internal
