// The "Bases" view's town-hall spots and walls in the result image: each base's 5 x 5
// town-hall footprint outlined, each wall building filled, a natural wall's gap cell
// marked. Fixed colours, like the window's other views.
#pragma once

#include "model/analysis_results.h"
#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

// 0xAARRGGBB.
constexpr UV::Color32 kTownHallColor = 0xFFFFFFFFu;  // white outline
constexpr UV::Color32 kWallColor = 0xFFFF7300u;      // orange fill
constexpr UV::Color32 kWallGapColor = 0xFFFF00FFu;   // magenta fill

void drawTownHallsAndWalls(UV::RectManager& rects, const MapSummary& summary,
                           const AnalysisResults& results);

}  // namespace mapvane_internal
