// The one entry point from a map file to its analysis, returned as a value: loads
// the map and runs every pass of the pass table, the figures of every output last. It sets
// none of the window's or the job's globals and starts no thread, so it serves the
// window's job, the headless run, the batch child and the library alike.
//
// Everything a call reads or writes belongs to its map: the coordinate frame
// (MapAnalysis::frame), the settings (MapAnalysis::settings, immutable and shared),
// the objects queued for stamping. Calls from several threads run at once, and each
// gives the figures a fresh process gives.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "config/configuration.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

// Where an analysis takes its settings from.
struct AnalysisSettings {
    // Empty: the shipped defaults (the built-in values, footprints.txt from the
    // shipped data). Otherwise a settings folder: its settings files, footprints.txt
    // from it or else from the shipped data.
    std::string folder;
    bool operator==(const AnalysisSettings& other) const { return folder == other.folder; }
};

// An analysed map, or why there is none.
struct AnalysedMap {
    std::unique_ptr<MapAnalysis> map;  // null when the map could not be analysed
    std::string fileName;              // the path's last part
    std::string failureReason;         // set exactly when map is null
};

// The settings named, read on their first use and kept for the process: immutable,
// shared by every map analysed with them. Reading them says on standard error which
// footprints file is read, once per folder. Thread-safe; at most kKeptSettingsFolders
// folders are kept (the least recently read go first, alive while a map holds them).
std::shared_ptr<const Configuration> settingsFor(const AnalysisSettings& settings);
constexpr std::size_t kKeptSettingsFolders = 16;

// Whether an analysis also takes the map file's digest (MapFigures::sha256): only
// the runs that write it pay for reading the whole file once more.
enum class FileDigest { Skip, Take };

// The entry point: analyseWithSettings with settingsFor(settings).
AnalysedMap analyseMap(const std::string& path, const AnalysisSettings& settings = {},
                       FileDigest digest = FileDigest::Skip);

// The analysis of a map file (archive or folder map) with the given settings (the
// program's: startUpSettings()). A path without a map extension, a map that does not
// load: no map, and the reason.
AnalysedMap analyseWithSettings(const std::string& path,
                                std::shared_ptr<const Configuration> settings,
                                FileDigest digest = FileDigest::Skip);

// Registers the fork handlers of settingsFor's lock (taken before a fork, freed on
// both sides), after the log's: a child forked while another thread reads settings
// can read settings too.
void registerSettingsForkHandlers();

}  // namespace mapvane_internal
