// The colours of the batch's render pictures: the configuration's named colours
// (colors.txt over the defaults), so that a settings file restyles every picture.
// The window's result image keeps its own fixed colours.
#pragma once

#include <string>

#include "toolkit/rect.h"

namespace mapvane_internal {

struct Configuration;

// The named colour of the program's settings (startUpSettings): looked up in them, then
// in the built-in defaults; components are clamped to 0..1 and rounded to bytes. Black
// for an unknown name.
UV::Color32 settingColor(const std::string& name);
// The same with other settings over the defaults.
UV::Color32 settingColor(const Configuration& settings, const std::string& name);

// The colour t of the way from a to b (t clamped to 0..1), each byte rounded.
UV::Color32 blendColor(UV::Color32 a, UV::Color32 b, float t);

// Half as bright: cells shown only as a backdrop.
UV::Color32 dimmedColor(UV::Color32 color);

// The openness gradient: opennessLow at 0, opennessMid1 at a third of max,
// opennessMid2 at two thirds, opennessHigh at max and above.
UV::Color32 opennessGradientColor(float openness, float renderMax);

// Heat of who gets to a cell first: influence1 at a share of 50 (both at once),
// influence2 at 100 (only the nearest start location).
UV::Color32 groundShareColor(float share);

}  // namespace mapvane_internal
