// What the window draws over the result image, in the image's own pixels, so that
// it zooms and pans with it: the main choke marks, the cell under the pointer, the
// measurement's points A and B and its three paths. None of it is in the saved image.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drawing/cell_readout.h"
#include "drawing/measurement.h"
#include "model/analysis_results.h"
#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

struct MapOverlays {
    std::optional<MapCell> hovered;
    std::optional<MapCell> pointA;           // set by the first click
    std::optional<Measurement> measurement;  // once B is set
};

// Main chokes that were located (a start location without one has a negative x).
bool anyMainChoke(const AnalysisResults& results);

// A main choke's mark and the width of the map's structure choke at it.
struct MainChokeWidth {
    MapPoint mark;       // the start location's mainChoke
    float width = 0.0f;  // map units
};

// For every located main choke, the structure choke out of its main's region
// nearest to it, within kChokeMatchReach map units; none where the structure found
// no such choke (or has not been found).
constexpr float kChokeMatchReach = 8.0f;
std::vector<MainChokeWidth> mainChokeWidths(const MapAnalysis& map);

// "5.7": a choke width as the window writes it beside the mark.
std::string chokeWidthText(float width);

// rects must be sized to the image (its surface height turns y upward); the lines
// use the same height.
void drawMapOverlays(UV::RectManager& rects, const MapSummary& summary,
                     const AnalysisResults& results, const MapOverlays& overlays);

}  // namespace mapvane_internal
