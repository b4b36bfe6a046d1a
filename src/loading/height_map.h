// "t3HeightMap": one six-byte record per terrain vertex, of which only the cliff
// level (byte 4, 0-3) is kept, for the playable vertices.
#pragma once

#include <cstdint>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"

// Checks the bytes against the map's vertex counts (MapInfo read already) and fills
// cliffLevels; 0 on success, -1 with a warning otherwise (cliffLevels then untouched).
int parseHeightMap(const std::vector<std::uint8_t>& data, MapAnalysis& map);

constexpr char kHeightMapFileName[] = "t3HeightMap";

// Reads "t3HeightMap" from the map's files and parses it.
int readHeightMap(MapAnalysis& map, const MapFiles& files);
