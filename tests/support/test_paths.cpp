/*
 * Resolves where tests read maps and settings, and makes scratch directories. Each path lookup
 * reads its environment variable afresh, and an empty value counts as unset. The shared settings
 * are one result of the copying loader, held as const.
 */
#include "support/test_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/configuration.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

std::string mapsDirectory() {
    const char* fromEnvironment = std::getenv("MAPVANE_MAPS");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : MAPVANE_MAPS_DIR;
}

std::string realMapPath(const std::string& baseName) {
    return mapsDirectory() + "/" + baseName + ".SC2Map";
}

std::string eraMapsDirectory() {
    const char* fromEnvironment = std::getenv("MAPVANE_ERA_MAPS");
    return fromEnvironment && *fromEnvironment ? fromEnvironment
                                               : mapsDirectory() + "/../maps-eras";
}

bool realMapsAvailable() {
    std::error_code error;
    // With an error code passed in, a missing or unreadable folder gives false instead of an
    // exception.
    return std::filesystem::is_directory(mapsDirectory(), error);
}

std::string sourceDirectory() { return MAPVANE_SOURCE_DIR; }

std::shared_ptr<const Configuration> repositorySettings() {
    // The static is set on the first call only, so later callers share the same object.
    static const std::shared_ptr<const Configuration> settings = repositorySettingsCopy();
    return settings;
}

std::shared_ptr<Configuration> repositorySettingsCopy() {
    auto loaded = std::make_shared<Configuration>();
    loadFromDirectory(sourceDirectory() + "/data", true, *loaded);
    return loaded;
}

std::string makeTempDirectory(const std::string& tag) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / ("mapvane-" + tag + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real name; failure gives an
    // empty string.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}
