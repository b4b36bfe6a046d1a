// The map archive and the load of a map, loadMap(): the internal files the load needs are
// gathered first, from the archive by the archive reader process
// (archive_reader_process.h) or from a folder map (map_folder.h), then
// the readers run on them in their fixed order (MapInfo, height map, cliff layers,
// terrain XML with ramps, painted pathing, the cell-attribute paint, placed objects
// with footprint stamping). Only the archive, MapInfo and the height map can fail a
// load; every later step reports and goes on.
#pragma once

#include <string>
#include <vector>

#include "config/configuration.h"
#include "loading/map_files.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

// Every internal file a load may read: the strings files of every locale the name
// search may try (the settings' first, then the built-in list), then the readers'
// files in reading order.
std::vector<std::string> mapFileNamesToRead(const Configuration& settings);

// The two ways a map is kept, behind one interface: each fills files with every
// named internal file and answers false when the map does not open.
using MapFilesReader = bool (*)(const std::string& path, const std::vector<std::string>& names,
                                MapFiles& files);

// readMapFolder for a folder map, readArchiveIsolated for anything else.
MapFilesReader mapFilesReaderFor(const std::string& path);

// Opens the map at map.mapDirectory + map.mapFileName and runs the readers in order on
// its files: 0 on success, -1 when the map does not open or MapInfo or the height map
// fails.
int loadMap(MapAnalysis& map);

// The load after the archive was read: names the map and runs the readers on
// files. 0 on success, -1 when MapInfo or the height map fails.
int loadFromMapFiles(MapAnalysis& map, const MapFiles& files);

}  // namespace mapvane_internal
