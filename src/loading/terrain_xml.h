// "t3Terrain.xml": its version and height-map size are checked against MapInfo, and
// every element of its ramp list is applied as a ramp.
#pragma once

#include <cstdint>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

// Applies the ramps of a terrain document held in data; needs the cliff layers.
// 0 on success (a document without a rampList, as maps without ramps have, is said so
// and applies nothing), -1 when the document is malformed, of a version other than
// 112-115, or does not fit the map.
int applyTerrainXml(const std::vector<std::uint8_t>& data, MapAnalysis& map);

constexpr char kTerrainXmlFileName[] = "t3Terrain.xml";

// Reads "t3Terrain.xml" from the map's files and applies it.
int readTerrainXml(MapAnalysis& map, const MapFiles& files);

}  // namespace mapvane_internal
