// The per-map CSV file of the map maker's check (writeChecksCSV): checks.csv, a row
// per finding, a rule without findings in one row of its own. docs/batch.md names
// the columns.
#pragma once

#include "job/map_tables.h"
#include "model/map_figures.h"

namespace mapvane_internal {

CsvTable checksCsvTable(const MapFigures& figures);

}  // namespace mapvane_internal
