#include <mapvane/analyse.h>

#include <memory>
#include <utility>

#include "job/analyse_map.h"
#include "library/map_state.h"
#include "model/log.h"
#include "model/path_layer.h"

namespace mapvane {

const char* layerName(Layer layer) {
    const int index = static_cast<int>(layer);
    return index >= 0 && index < kLayerCount ? kLayerNames[index] : nullptr;
}

AnalysisError::AnalysisError(const std::string& fileName, const std::string& reason)
    : std::runtime_error(reason), file(fileName) {}

Map analyse(const std::string& path, const Settings& settings) {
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
