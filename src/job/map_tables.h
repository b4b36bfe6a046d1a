// The per-map CSV files of a batch (writeCSVpermap) and the row of the batch's
// aggregate file (writeCSVaggr). docs/batch-outputs.md names every column.
#pragma once

#include <string>
#include <vector>

#include "job/map_figures.h"

struct CsvTable {
    std::string fileName;  // "bases.csv"
    std::vector<std::vector<std::string>> rows;  // the header row first
};

// bases.csv, resources.csv, start-locations.csv and pairs.csv.
std::vector<CsvTable> mapCsvTables(const MapFigures& figures);

// Writes a table's records (csvRecord) to folder/fileName; false with the reason.
bool writeCsvTable(const CsvTable& table, const std::string& folder, std::string& error);

// The aggregate file's header, and one map's row. `file` is the map's path as the
// batch lists it, `folder` its output subfolder (empty when it failed), `status`
// "ok" or "failed: <reason>"; without figures only the name, file, folder and
// status are filled.
std::vector<std::string> aggregateHeader();
std::vector<std::string> aggregateRow(const MapFigures* figures, const std::string& name,
                                      const std::string& file, const std::string& folder,
                                      const std::string& status);
