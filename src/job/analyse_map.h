// The one entry point from a map file to its analysis, returned as a value: loads
// the map and runs every pass of the pass table, the figures of every output last. It sets
// none of the window's or the job's globals and starts no thread, so it serves the
// window's job, the headless run, the batch child and the library alike.
//
// The settings and the coordinate frame stay process-wide (configuration.h,
// map_point.h): one call at a time per process. Whatever a call leaves there, the
// next call sets afresh before it reads it, so each call gives the figures a fresh
// process gives.
#pragma once

#include <memory>
#include <string>

#include "model/map_analysis.h"

// Where an analysis takes its settings from.
struct AnalysisSettings {
    // Empty: the shipped defaults (the built-in values, footprints.txt from the
    // shipped data). Otherwise a settings folder: its settings files, footprints.txt
    // from it or else from the shipped data.
    std::string folder;
    bool operator==(const AnalysisSettings& other) const { return folder == other.folder; }
};

// The settings of the program: the settings files of the working directory.
inline AnalysisSettings workingDirectorySettings() { return AnalysisSettings{"."}; }

// An analysed map, or why there is none.
struct AnalysedMap {
    std::unique_ptr<MapAnalysis> map;  // null when the map could not be analysed
    std::string fileName;              // the path's last part
    std::string failureReason;         // set exactly when map is null
};

// Loads the settings into the process-wide configuration unless they are loaded
// already; one line on standard error names the footprints file read.
void useSettings(const AnalysisSettings& settings);

// Whether an analysis also takes the map file's digest (MapFigures::sha256): only
// the runs that write it pay for reading the whole file once more.
enum class FileDigest { Skip, Take };

// The entry point: useSettings, then analyseWithLoadedSettings.
AnalysedMap analyseMap(const std::string& path, const AnalysisSettings& settings = {},
                       FileDigest digest = FileDigest::Skip);

// The analysis of a map file (archive or folder map) with the settings the process
// has loaded (at start-up, or by the last useSettings). A path without a map
// extension, a map that does not load: no map, and the reason.
AnalysedMap analyseWithLoadedSettings(const std::string& path,
                                      FileDigest digest = FileDigest::Skip);
