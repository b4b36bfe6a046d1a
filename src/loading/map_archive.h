// The map archive: the one routine through which every reader gets an internal
// file's bytes, and MapAnalysis::load(), which runs the readers in their fixed order
// (MapInfo, height map, cliff layers, terrain XML with ramps, painted pathing, the
// cell-attribute paint, placed objects with footprint stamping). Only the archive,
// MapInfo and the height map can fail a load; every later step reports and goes on.
#pragma once

#include <StormLib.h>

#include <cstdint>
#include <string>
#include <vector>

// Files larger than this are refused as invalid: no map file the readers use comes
// near it, and a corrupt size field must not turn into an enormous allocation.
constexpr std::uint32_t kMaxArchiveFileSize = 256u * 1024u * 1024u;

// Reads the whole internal file name into data (at least one byte); 0 on success,
// -1 on failure. A missing file fails silently, since each caller reports it its own way.
int readArchiveFile(HANDLE archive, const char* name, std::vector<std::uint8_t>& data);

