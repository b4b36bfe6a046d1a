// "t3HeightMap": one six-byte record per terrain vertex, of which only the cliff
// level (byte 4) is kept, for the playable vertices; bytes 0-3 are not read and
// byte 5 is zero on every map seen. The layout (version 0x65) is that of every era.
// Every byte value is a level: maps of 2010-2018 use 0-3, later editors go higher
// (NeoHumanityLE and AlcyoneLE: 4 inside the playable area, with ramps between
// levels 3 and 4; PersephoneAIE: 4 and 5 in its border), and the game's own
// "t3SyncCliffLevel" grid of the same maps holds 64 x the level in 16 bits.
#pragma once

#include <cstdint>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

// Checks the bytes against the map's vertex counts (MapInfo read already) and fills
// cliffLevels; 0 on success, -1 with a warning otherwise (cliffLevels then untouched):
// a short file, a wrong magic word, vertex counts other than MapInfo's.
int parseHeightMap(const std::vector<std::uint8_t>& data, MapAnalysis& map);

constexpr char kHeightMapFileName[] = "t3HeightMap";

// Reads "t3HeightMap" from the map's files and parses it.
int readHeightMap(MapAnalysis& map, const MapFiles& files);

}  // namespace mapvane_internal
