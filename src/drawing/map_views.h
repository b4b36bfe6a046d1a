// The optional views of the map in the result image, each drawn only while its
// switch is on and the image shows an analysed map: openness colours, the Blink or
// Siege heat map, height marks, destructible cells, watchtower circles and base
// labels. Cells are scanned column by column (i outer, j inner) from the
// lower-left corner; later views cover earlier ones.
#pragma once

#include <optional>
#include <string>

#include "drawing/image_layout.h"
#include "drawing/view_state.h"
#include "model/analysis_results.h"
#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

// Openness 0 is orange, 7 green, 14 and more violet; a cell valued 0 or less
// (blocked cells hold -1) is not coloured.
std::optional<UV::Color32> opennessColor(float openness);

// The height mark colour of a cell whose lower-left vertex has this cliff level:
// levels 1 to 3 have their own grey; any other level keeps the previous cell's.
UV::Color32 heightColor(UV::Color32 previous, int cliffLevel);

// Where a label wanted at `wanted` (first baseline) is drawn so that it stays on
// the map: moved left, right, up or down as far as needed, never off the map's left
// or top edge.
ImagePoint labelPlace(const MapSummary& summary, const std::string& text, ImagePoint wanted);

// "Main @ 11\nspace: 653\n(26 CCs)".
std::string mainBaseLabel(const StartLocation& start);

void drawOpenness(UV::RectManager& rects, const MapSummary& summary,
                  const AnalysisResults& results);
// Colours every cell with a non-zero value of a Blink or Siege map (one value per
// playable cell, index i + j * playableWidth).
void drawHeatMap(UV::RectManager& rects, const MapSummary& summary, const float* values);
void drawHeight(UV::RectManager& rects, const MapSummary& summary, const AnalysisResults& results);
void drawDestructibles(UV::RectManager& rects, const MapSummary& summary,
                       const AnalysisResults& results);
// Needs a current OpenGL context: the circles are line loops.
void drawWatchtowers(const MapSummary& summary, const AnalysisResults& results, int surfaceHeight);
void drawBaseLabels(UV::FontManager& fonts, const MapSummary& summary,
                    const AnalysisResults& results);

}  // namespace mapvane_internal
