// The map as a graph over open ground: regions, the chokes that separate them and
// the ramps between cliff levels. Filled by the structure pass; empty before it.
//
// Positions are map positions (one unit per cell, y up); widths are map units.
// Regions, chokes and ramps are numbered from 1 in their list order; 0 means none.
#pragma once

#include <array>
#include <vector>

namespace mapvane_internal {

struct PlanePoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct Region {
    int number = 0;
    int cells = 0;               // open GroundNoDestructibles cells
    PlanePoint centre;           // the region's cell nearest its mean position
    float peakClearance = 0.0f;  // the largest distance to an obstacle inside it, cells
    std::vector<int> bases;      // base numbers (1-based places in the map's bases)
};

struct Choke {
    int number = 0;
    PlanePoint centre;                   // the middle of its two ends
    std::array<PlanePoint, 2> ends;      // where the shortest crossing meets the obstacles
    float width = 0.0f;                  // distance between the ends
    std::array<int, 2> regions{};        // the two regions it joins, lower number first
    int ramp = 0;                        // the ramp it crosses; 0 when it is flat ground
    bool closedByDestructibles = false;  // open without destructibles, closed on Ground
};

struct Ramp {
    int number = 0;
    std::vector<int> cells;  // playable cell numbers (px + py * playableWidth), ascending
    PlanePoint top;          // centre of the flat cells along its upper edge
    PlanePoint bottom;       // centre of the flat cells along its lower edge
    int topLevel = 0;        // cliff levels at the two ends
    int bottomLevel = 0;
    float width = 0.0f;   // shortest crossing through its middle, map units
    int regionAbove = 0;  // the regions its upper and lower edges lie in
    int regionBelow = 0;
    std::vector<int> topEdge;  // the flat open cells along each edge, playable cell numbers
    std::vector<int> bottomEdge;
};

struct MapStructure {
    // Per playable cell: its region and its ramp (0 for none); empty before the pass.
    std::vector<int> regionOfCell;
    std::vector<int> rampOfCell;
    std::vector<Region> regions;
    std::vector<Choke> chokes;
    std::vector<Ramp> ramps;
};

}  // namespace mapvane_internal
