/*
 * Runs the analysis behind the library's public interface and hands the result out as a Map, or
 * throws with the file name and the reason. The checks on the layer numbers at compile time let a
 * plain cast turn a public layer into an internal one.
 */
#include <mapvane/analyse.h>

#include <memory>
#include <mutex>
#include <utility>

#include "job/analyse_map.h"
#include "library/map_state.h"
#include "model/log.h"
#include "model/path_layer.h"

namespace mapvane {

// The public layers are the analysis' own, by number.
static_assert(static_cast<int>(Layer::GroundNoDestructibles) == GroundNoDestructibles &&
              static_cast<int>(Layer::Ground) == ::Ground &&
              static_cast<int>(Layer::CWalkNoDestructibles) == CWalkNoDestructibles &&
              static_cast<int>(Layer::CWalk) == ::CWalk &&
              static_cast<int>(Layer::GroundThroughResources) == GroundThroughResources &&
              static_cast<int>(Layer::Buildable) == ::Buildable &&
              static_cast<int>(Layer::TownHallBuildable) == TownHallBuildable &&
              kLayerCount == ::kLayerCount);

const char* layerName(Layer layer) {
    const int index = static_cast<int>(layer);
    // An enum can hold a number outside its names, so the range is tested before the table is
    // read.
    return index >= 0 && index < kLayerCount ? kLayerNames[index] : nullptr;
}

AnalysisError::AnalysisError(const std::string& fileName, const std::string& reason)
    : std::runtime_error(reason), file(fileName) {}

Map analyse(const std::string& path, const Settings& settings) {
    // The settings and the frame are process-wide: calls take turns.
    static std::mutex oneAtATime;
    // Held until the return, so it covers the public figures too. Locals go in reverse order, so
    // `quiet` ends before the next call gets its turn.
    const std::lock_guard<std::mutex> turn(oneAtATime);
    const QuietProgress quiet;
    auto state = std::make_unique<Map::State>();
    state->analysed = analyseMap(path, AnalysisSettings{settings.folder});
    if (!state->analysed.map) {
        throw AnalysisError(state->analysed.fileName, state->analysed.failureReason);
    }
    fillPublicFigures(*state);
    return Map(std::move(state));
}

}  // namespace mapvane
