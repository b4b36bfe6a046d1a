// to-analyze.txt: one map entry per line; a line starting "r " goes to the second list.
#include "config/settings_lines.h"
#include "config/settings_readers.h"

namespace mapvane_internal {

namespace {

void readToAnalyzeLine(const std::string& line, Configuration& configuration) {
    const bool secondList = line.compare(0, 2, "r ") == 0;
    const std::string entry = trimSpaces(secondList ? line.substr(2) : line);
    if (entry.empty()) return;
    (secondList ? configuration.toAnalyzeR : configuration.toAnalyze).push_back(entry);
}

}  // namespace

void readToAnalyzeFile(const std::string& path, Configuration& configuration) {
    forEachSettingsLine(
        path, [&](const std::string& line, int) { readToAnalyzeLine(line, configuration); });
}

}  // namespace mapvane_internal
