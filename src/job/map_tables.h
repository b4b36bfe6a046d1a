// The per-map CSV files of a batch (writeCSVpermap) and the row of the batch's
// aggregate file (writeCSVaggr). docs/batch.md names every column.
#pragma once

#include <string>
#include <vector>

#include "model/map_figures.h"

namespace mapvane_internal {

struct CsvTable {
    std::string fileName;                        // "bases.csv"
    std::vector<std::vector<std::string>> rows;  // the header row first
};

// bases.csv, resources.csv, start-locations.csv and pairs.csv.
std::vector<CsvTable> mapCsvTables(const MapFigures& figures);

// Writes a table's records (csvRecord) as fileName into the folder open at the
// descriptor, replacing an old file only once all is written (atomic_file.h; not
// flushed to the disk: the batch writes into a fresh work folder). False with
// "could not write <fileName>: <reason>".
bool writeCsvTable(const CsvTable& table, int folder, std::string& error);

// One map's record in the batch's aggregate file.
struct AggregateRecord {
    std::string map;     // the map's name; empty when it did not load
    std::string file;    // the map's path as the batch lists it
    std::string folder;  // its output subfolder; empty when it failed
    // The figure columns between folder and status, as written; empty without
    // figures, and then written empty.
    std::vector<std::string> figures;
    std::string status;  // "ok" or "failed: <reason>"
};

// The aggregate file's header.
std::vector<std::string> aggregateHeader();
// How many figure columns the header has between folder and status.
std::size_t aggregateFigureCount();
// The figure columns of one map, in the header's order.
std::vector<std::string> aggregateFigures(const MapFigures& figures);
// The record's fields, in the header's order.
std::vector<std::string> aggregateFields(const AggregateRecord& record);

}  // namespace mapvane_internal
