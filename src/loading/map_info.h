// "MapInfo": the map size in cells and the playable rectangle. Reading it sets the
// map's frame and every size member of the map.
//
// The file is read field by field in the layout of its version, as the game's own
// maps of each era show it (2010 melee maps: 24; a 2011 editor map: 23; 2013-2015
// ladder maps: 32 and 34; every map saved since late 2015, up to the 2023 editor: 39).
// All integers are little-endian u32; "string" is bytes up to and including a zero.
//
//   magic "IpaM" (49 70 61 4D)
//   version V
//   V >= 24: two words not read (a build number, then 0)
//   width, height in cells
//   small preview type; when it is 2 (a custom picture), the picture's path string
//   large preview type; when it is 2, the picture's path string
//   V >= 31: a string (empty on every map seen)
//   V >= 38: a string (empty on every map seen)
//   V >= 31: a word (1, or 4 with a custom preview)
//   a word (0)
//   fog string ("Dark"), tile set string ("Korhal", "BelShir", ...)
//   left, bottom, right, top: the playable rectangle in whole-map cells
//   ... (camera, loading screen and more; not read)
//
// No map shows where between 24 and 32, or between 34 and 39, the added fields begin;
// 31 and 38 are where a published reader of replays' maps begins them. Versions
// outside 23-39 are refused as unknown.
#pragma once

#include <cstdint>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

// The fields read; all unsigned as stored. right and top are exclusive. The file holds
// this one rectangle; the game's playable area is made from it by the rule of
// loading/playable_area.h (on PersephoneAIE y 18 to 162 where the file says 17 to 163).
struct MapInfoFields {
    std::uint32_t version = 0;
    std::uint32_t width = 0;  // cells, at most kMaxMapSize
    std::uint32_t height = 0;
    std::uint32_t left = 0;    // left <= right <= width
    std::uint32_t bottom = 0;  // bottom <= top <= height
    std::uint32_t right = 0;
    std::uint32_t top = 0;
};

constexpr std::uint32_t kMaxMapSize = 256;
constexpr std::uint32_t kOldestMapInfoVersion = 23;
constexpr std::uint32_t kNewestMapInfoVersion = 39;

// Parses and checks MapInfo bytes, reporting each problem; 0 on success, -1 otherwise.
// Refused: an unknown version, a size of 0 or above kMaxMapSize, a file ending before
// the rectangle, a rectangle that does not fit the size.
int parseMapInfo(const std::vector<std::uint8_t>& data, MapInfoFields& fields);

// Sets the map's frame, then its sizes and bounding points, for the fields' rectangle
// as given.
void applyMapInfo(const MapInfoFields& fields, MapAnalysis& map);

constexpr char kMapInfoFileName[] = "MapInfo";

// Reads "MapInfo" from the map's files and applies the game's playable area made from
// its rectangle (loading/playable_area.h); on failure the map is untouched.
int readMapInfo(MapAnalysis& map, const MapFiles& files);

}  // namespace mapvane_internal
