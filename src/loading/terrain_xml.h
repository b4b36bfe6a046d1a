// "t3Terrain.xml": its version and height-map size are checked against MapInfo, and
// every element of its ramp list is applied as a ramp.
#pragma once

#include <StormLib.h>

#include <cstdint>
#include <vector>

#include "model/map_analysis.h"

// Applies the ramps of a terrain document held in data; needs the cliff layers.
// 0 on success, -1 when the document is malformed or does not fit the map.
int applyTerrainXml(const std::vector<std::uint8_t>& data, MapAnalysis& map);

// Reads "t3Terrain.xml" from the archive and applies it.
int readTerrainXml(MapAnalysis& map, HANDLE archive);
