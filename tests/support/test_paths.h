// Where the tests find their inputs.
#pragma once

#include <memory>
#include <string>

#include "config/configuration.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

// Folder of the real map archives (MAPVANE_MAPS overrides the built-in path).
std::string mapsDirectory();
// Path of one real map archive by its base name, e.g. "LeyLinesAIE".
std::string realMapPath(const std::string& baseName);
bool realMapsAvailable();
// Folder of the real maps of other eras (MAPVANE_ERA_MAPS overrides: beside the
// real maps, "maps-eras").
std::string eraMapsDirectory();
// The project's source folder, for the shipped settings in data/.
std::string sourceDirectory();
// Settings as the program reads them from a folder holding the repository's data/
// (over the built-in defaults). Loaded once per test program, never changed.
std::shared_ptr<const Configuration> repositorySettings();
// The same read afresh, for one test to change.
std::shared_ptr<Configuration> repositorySettingsCopy();
// A fresh empty directory under the system's temporary folder.
std::string makeTempDirectory(const std::string& tag);
