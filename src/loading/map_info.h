// "MapInfo": the map size in cells and the playable rectangle. Reading it sets the
// frame globals and every size member of the map.
#pragma once

#include <cstdint>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"

// The fields read; all unsigned as stored. right and top are exclusive. The file holds
// this one rectangle; the game may report a smaller playable area of its own (on
// PersephoneAIE y 18 to 162 where the file says 17 to 163), which nothing in the file gives.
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

// Sets the frame globals, then the sizes and bounding points of the map.
void applyMapInfo(const MapInfoFields& fields, MapAnalysis& map);

constexpr char kMapInfoFileName[] = "MapInfo";

// Reads "MapInfo" from the map's files; on failure the map and the globals are untouched.
int readMapInfo(MapAnalysis& map, const MapFiles& files);
