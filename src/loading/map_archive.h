// The map archive and MapAnalysis::load(): the internal files the load needs are
// gathered first, by the archive reader process (archive_reader_process.h), then
// the readers run on them in their fixed order (MapInfo, height map, cliff layers,
// terrain XML with ramps, painted pathing, the cell-attribute paint, placed objects
// with footprint stamping). Only the archive, MapInfo and the height map can fail a
// load; every later step reports and goes on.
#pragma once

#include <string>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"

// Every internal file a load may read: the strings files of every locale the name
// search may try (file settings first, then the built-in list), then the readers'
// files in reading order.
std::vector<std::string> mapFileNamesToRead();

// The load after the archive was read: names the map and runs the readers on
// files. 0 on success, -1 when MapInfo or the height map fails.
int loadFromMapFiles(MapAnalysis& map, const MapFiles& files);
