// The read-out under the image in the window: what the cell under the pointer is
// (cell_readout.h), then the measurement from A to B, its air, ground and cliff
// figures side by side, each after a square in its path's colour.
#pragma once

#include <string>
#include <vector>

#include "drawing/map_overlays.h"
#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

struct ReadoutText {
    std::vector<std::string> lines;    // the cell, or a hint while no cell is pointed at
    std::string measurementTitle;      // "A (..) to B (..)", or how to go on measuring
    std::vector<std::string> figures;  // air, ground, cliff; empty until B is set
};

constexpr const char* kPointAtMapHint = "Point at the map to read a cell.";
constexpr const char* kMeasureHint =
    "Click a cell for A and another for B to measure; Escape or a right click clears.";

// The text for what the overlays hold; the map and the grids are the published ones.
ReadoutText readoutText(const MapAnalysis& map, const std::vector<StartDistanceGrid>& starts,
                        const ViewState& view, const MapOverlays& overlays);

constexpr int kReadoutLineStep = 16;

// Draws from (left, top) downward, window pixels; returns the y below the last line.
int drawReadout(UV::RectManager& rects, UV::FontManager& fonts, const ReadoutText& text, int left,
                int top);

}  // namespace mapvane_internal
