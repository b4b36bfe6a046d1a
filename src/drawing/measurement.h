// Measuring between any two cells of the map, the window's A-to-B tool: the
// straight air distance, the shortest walks on Ground and on CWalk, the unit times
// for each, and the three paths drawn in the pair read-out's colours.
#pragma once

#include <string>
#include <vector>

#include "drawing/cell_readout.h"
#include "drawing/image_layout.h"
#include "model/analysis_results.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

class PathQueries;

// A walk's distance, or why there is none.
struct WalkFigure {
    float distance = 0.0f;
    bool blocked = false;        // A or B is blocked on the layer
    bool reached = true;         // false when B cannot be walked to from A
    std::vector<MapPoint> path;  // from the cell next to B back to A
};

struct Measurement {
    MapPoint from;  // A's cell centre
    MapPoint to;    // B's
    float air = 0.0f;
    WalkFigure ground;
    WalkFigure cliff;
};

// Runs the searches from A on Ground and CWalk (kept in the queries). Both cells
// must lie in the playable area.
Measurement measureBetween(const PathQueries& queries, const MapCell& a, const MapCell& b);

// "A (38.5, 122.5) to B (140.5, 30.5)", then the air, ground and cliff lines in the
// pair read-out's form ("Ground: 120.4 (Probe: 42.8s)"), a walk that cannot be made
// saying why.
std::vector<std::string> measurementLines(const Measurement& measurement);

// The air line and the two paths in the image, drawn with OpenGL like the pair's.
void drawMeasurementLines(const Measurement& measurement, const MapSummary& summary,
                          int surfaceHeight);

}  // namespace mapvane_internal
