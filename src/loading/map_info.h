// "MapInfo": the map size in cells and the playable rectangle. Reading it sets the
// frame globals and every size member of the map.
#pragma once

#include <cstdint>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"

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

// Parses and checks MapInfo bytes, reporting each problem; 0 on success, -1 otherwise.
int parseMapInfo(const std::vector<std::uint8_t>& data, MapInfoFields& fields);

// Sets the frame globals, then the sizes and bounding points of the map, for the
// fields' rectangle as given.
void applyMapInfo(const MapInfoFields& fields, MapAnalysis& map);

constexpr char kMapInfoFileName[] = "MapInfo";

// Reads "MapInfo" from the map's files and applies the game's playable area made from
// its rectangle (loading/playable_area.h); on failure the map and the globals are untouched.
int readMapInfo(MapAnalysis& map, const MapFiles& files);
