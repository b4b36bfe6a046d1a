// The layer pictures: each passability layer as an 8-bit grey picture over the whole
// map, one pixel per whole-map cell, north up; 255 where the layer is open, 0 where
// it is blocked or outside the playable area. For bot authors who want the pathing
// grid without running the game, and map makers who want to see it.
#pragma once

#include <string>

#include "model/png_file.h"

namespace mapvane_internal {

struct MapAnalysis;

// The picture of one layer of a loaded map.
PngPicture layerPicture(const MapAnalysis& map, int layer);

// "<index>-<Name>.png", e.g. "1-Ground.png".
std::string layerPictureName(int layer);

// Writes the seven pictures into directory, making it when missing. On the first
// failure, warns naming the path and answers false.
bool writeLayerPictures(const MapAnalysis& map, const std::string& directory);

}  // namespace mapvane_internal
