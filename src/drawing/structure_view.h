// The map's structure drawn over a picture of the playable area: every region in
// a colour of its own, each ramp outlined, each choke a line between its two ends
// (red where destructibles close it), and the width beside the chokes of the mains
// and the naturals. The batch's structure.png and the window's "Regions" view draw
// it through the same code, at their own scale.
#pragma once

#include "drawing/cell_frame.h"
#include "model/map_analysis.h"
#include "toolkit/drawing_interfaces.h"

namespace mapvane_internal {

// A colour per region number, neighbours in numbering far apart in hue.
UV::Color32 regionColor(int number);

// The cells through `cells` (flushed before the lines, which need a current OpenGL
// context and take the drawer's surface height for their upward y), the widths
// through `fonts`, in the frame of the map's playable area.
void drawStructure(UV::RectManager& cells, UV::FontManager& fonts, const MapAnalysis& map,
                   const CellFrame& frame);

}  // namespace mapvane_internal
