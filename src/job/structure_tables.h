// The per-map CSV files of the map's structure (writeCSVpermap, beside the tables
// of map_tables.h): regions.csv, chokes.csv and ramps.csv. docs/structure.md names
// every column.
#pragma once

#include <vector>

#include "model/map_figures.h"
#include "job/map_tables.h"

std::vector<CsvTable> structureCsvTables(const MapFigures& figures);
