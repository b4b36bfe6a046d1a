// The per-map CSV files of the map's structure (writeCSVpermap, beside the tables
// of map_tables.h): regions.csv, chokes.csv and ramps.csv. docs/structure.md names
// every column.
#pragma once

#include <vector>

#include "job/map_tables.h"
#include "model/map_figures.h"

namespace mapvane_internal {

std::vector<CsvTable> structureCsvTables(const MapFigures& figures);

}  // namespace mapvane_internal
