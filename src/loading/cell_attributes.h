// "CellAttribute_<code>": the paint of current maps, one internal file per kind of
// paint. Each holds a 4-byte header, the number of data bits (8 per cell) as a
// little-endian integer, then one byte per whole-map cell, rows from the bottom. A
// byte of 0 is unpainted; 1 to 255 is painted, soft brush edges giving the small
// values. Read after the painted pathing layer and before the footprints, so objects
// and block-pathing fills still act on top of the paint.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

constexpr char kCellAttributePrefix[] = "CellAttribute_";
constexpr std::size_t kCellAttributeHeaderSize = 4;

enum class PaintEffect {
    LeftAlone,         // a code with no effect seen on the game's grids
    ClosesEveryLayer,  // unpathable paint: stops every ground unit, cliff walkers too
    ClosesBuilding,    // no-build paint: units walk, buildings may not stand
};

// What the paint of a code ("Pnp", "Pnb", ...) does to a painted cell.
PaintEffect paintEffectOf(const std::string& code);

// Applies the bytes of the file `name` with the given effect to the playable cells.
// A file whose size or header does not fit the map's whole-map size is reported by
// name and changes nothing. 0 on success, -1 when skipped.
int applyCellAttribute(const std::string& name, PaintEffect effect,
                       const std::vector<std::uint8_t>& data, MapAnalysis& map);

// The internal names of the CellAttribute files of the codes that have an effect.
std::vector<std::string> cellAttributeFileNames();

// Reads the CellAttribute files of the codes that have an effect and applies each.
void readCellAttributes(MapAnalysis& map, const MapFiles& files);

}  // namespace mapvane_internal
