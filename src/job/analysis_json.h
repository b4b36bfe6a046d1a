// The figures of one map as a JSON document for programs (bot authors, pool tools):
// the report's figures plus every base's resources with positions and every start
// location's choke. The schema is docs/analysis-json.md; its version is
// kAnalysisJsonVersion and rises with every change a reader could notice.
#pragma once

#include <string>

#include "model/atomic_file.h"
#include "model/map_figures.h"

namespace mapvane_internal {

constexpr const char* kAnalysisJsonSchema = "mapvane-analysis";
constexpr int kAnalysisJsonVersion = 2;

// Whether the document carries the map maker's check ("checks", after every other
// key): only --check asks for it, so the document of --analyze and the batch stays
// as it was.
enum class JsonChecks { Leave, Include };

// The document as text, indented by two spaces and ending in a newline. Bytes of the
// map's name that are not UTF-8 become U+FFFD, as JSON text must be UTF-8.
std::string analysisJsonText(const MapFigures& figures, JsonChecks checks = JsonChecks::Leave);

// Writes the text to the target, replacing an old file only once the whole text is
// written (atomic_file.h); false with the reason, the old file intact.
bool writeAnalysisJson(const MapFigures& figures, const FileTarget& target, std::string& error,
                       JsonChecks checks = JsonChecks::Leave);
// The same to path, or to standard output for "-".
bool writeAnalysisJson(const MapFigures& figures, const std::string& path, std::string& error,
                       JsonChecks checks = JsonChecks::Leave);

}  // namespace mapvane_internal
