// Where the tests find their inputs.
#pragma once

#include <string>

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
// Settings as the program reads them: defaults, then the repository's data/ folder.
// Loaded once per test program.
void useRepositorySettings();
// A fresh empty directory under the system's temporary folder.
std::string makeTempDirectory(const std::string& tag);
