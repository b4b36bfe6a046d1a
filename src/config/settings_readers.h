// One reader per settings file. Each adds to its own fields of the configuration,
// reports malformed lines on logWarning with the file's path and line number, and
// returns without a message when the file cannot be opened.
#pragma once

#include <string>

#include "config/configuration.h"

namespace mapvane_internal {

void readToAnalyzeFile(const std::string& path, Configuration& configuration);
void readLocalesFile(const std::string& path, Configuration& configuration);
void readConstantsFile(const std::string& path, Configuration& configuration);
void readColorsFile(const std::string& path, Configuration& configuration);
void readOutputFile(const std::string& path, Configuration& configuration);

}  // namespace mapvane_internal
