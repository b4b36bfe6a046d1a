#include <mapvane/analyse.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "analysis/path_queries.h"
#include "job/analyse_map.h"
#include "library/map_state.h"
#include "model/log.h"
#include "model/path_layer.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace mapvane {

// The public layers are the analysis' own, by number.
static_assert(static_cast<int>(Layer::GroundNoDestructibles) == GroundNoDestructibles &&
              static_cast<int>(Layer::Ground) == mapvane_internal::Ground &&
              static_cast<int>(Layer::CWalkNoDestructibles) == CWalkNoDestructibles &&
              static_cast<int>(Layer::CWalk) == mapvane_internal::CWalk &&
              static_cast<int>(Layer::GroundThroughResources) == GroundThroughResources &&
              static_cast<int>(Layer::Buildable) == mapvane_internal::Buildable &&
              static_cast<int>(Layer::TownHallBuildable) == TownHallBuildable &&
              kLayerCount == mapvane_internal::kLayerCount);

const char* layerName(Layer layer) {
    const int index = static_cast<int>(layer);
    // An enum can hold a number outside its names, so the range is tested before the table is
    // read.
    return index >= 0 && index < kLayerCount ? kLayerNames[index] : nullptr;
}

AnalysisError::AnalysisError(const std::string& fileName, const std::string& reason)
    : std::runtime_error(reason), file(fileName) {}

namespace {

// What makes the call's arguments unusable, before anything is read; empty when
// nothing does. A NUL would cut the path short in every file call (and the error
// text with it); a settings folder that is not one would leave the defaults in force
// without a word.
std::string unusableArguments(const std::string& path, const Settings& settings) {
    if (path.find('\0') != std::string::npos) return "the path holds a NUL byte";
    if (settings.folder.find('\0') != std::string::npos)
        return "the settings folder's path holds a NUL byte";
    if (settings.folder.empty()) return "";
    std::error_code error;
    if (!std::filesystem::exists(settings.folder, error))
        return "Settings folder " + settings.folder + " does not exist";
    if (!std::filesystem::is_directory(settings.folder, error))
        return "Settings folder " + settings.folder + " is not a folder";
    return "";
}

}  // namespace

Map analyse(const std::string& path, const Settings& settings) {
    const std::string unusable = unusableArguments(path, settings);
    if (!unusable.empty()) {
        const std::string shown = path.substr(0, path.find('\0'));
        throw AnalysisError(std::filesystem::path(shown).filename().string(), unusable);
    }
    const QuietProgress quiet;
    auto state = std::make_unique<Map::State>();
    state->analysed = analyseMap(path, AnalysisSettings{settings.folder}, FileDigest::Take);
    if (!state->analysed.map) {
        throw AnalysisError(state->analysed.fileName, state->analysed.failureReason);
    }
    state->queries = std::make_unique<PathQueries>(*state->analysed.map);
    return Map(std::move(state));
}

}  // namespace mapvane
