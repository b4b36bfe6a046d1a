// The map's structure drawn over a picture of the playable area: every region in
// a colour of its own, each ramp outlined, each choke a line between its two ends
// (red where destructibles close it), and the width beside the chokes of the mains
// and the naturals. The batch's structure.png and the window's "Regions" view draw
// it through the same code, at their own scale.
#pragma once

#include "drawing/image_layout.h"
#include "model/map_analysis.h"
#include "toolkit/drawing_interfaces.h"

// Where the playable area lies in the surface: its top-left pixel, the pixels per
// cell and the surface height (for the lines' upward y).
struct StructurePlacement {
    int left = 0;
    int top = 0;
    int pixelsPerCell = 8;
    int surfaceHeight = 0;
};

// A colour per region number, neighbours in numbering far apart in hue.
UV::Color32 regionColor(int number);

// The cells through `cells` (flushed before the lines, which need a current OpenGL
// context), the widths through `fonts`.
void drawStructure(UV::RectManager& cells, UV::FontManager& fonts, const MapAnalysis& map,
                   const StructurePlacement& place);
