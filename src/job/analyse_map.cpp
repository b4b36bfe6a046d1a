#include "job/analyse_map.h"

#include <optional>
#include <utility>
#include <vector>

#include "config/configuration.h"
#include "config/shipped_data.h"
#include "job/analysis_passes.h"
#include "job/map_file_digest.h"
#include "job/map_path.h"
#include "loading/map_archive.h"
#include "loading/map_name.h"
#include "loading/placed_objects.h"
#include "model/log.h"
#include "model/map_point.h"

namespace {

// The settings last loaded by useSettings; none before the first.
std::optional<AnalysisSettings> loadedSettings;

// Said when a load fails without a word (no load does today).
constexpr const char* kUnexplainedLoadFailure = "The map could not be loaded.";

bool isProblem(const LoggedLine& line) {
    return !line.text.empty() && line.level != LogLevel::Info;
}

// The load's last message says why it ended, except that a progress line right
// after a warning or error only closes that step ("  No MapInfo file."), and the
// warning before it is the reason.
std::string loadFailureReason(const LogCapture& load) {
    const LoggedLine& why =
        !isProblem(load.last) && isProblem(load.beforeLast) ? load.beforeLast : load.last;
    const size_t start = why.text.find_first_not_of(' ');
    if (start == std::string::npos) return kUnexplainedLoadFailure;
    return why.text.substr(start);
}

// What a load leaves process-wide, set back to a fresh process's state: the frame,
// the objects queued for stamping (a load that fails half-way leaves them), and the
// file-safe names handed out (the batch numbers its folders itself).
void forgetEarlierMaps() {
    playableLeft = 0;
    playableBottom = 0;
    playableLeftF = 0.0f;
    playableBottomF = 0.0f;
    pendingStamps.clear();
    pendingBlockPathingPoints.clear();
    usedFileSafeNames.clear();
}

}  // namespace

void useSettings(const AnalysisSettings& settings) {
    if (loadedSettings == settings) return;
    buildKnownVocabulary();
    defaultConfiguration = Configuration{};
    setDefaults(defaultConfiguration);
    fileConfiguration = Configuration{};
    loadSettingsFolder(settings.folder, shippedDataFolders(), fileConfiguration);
    loadedSettings = settings;
}

AnalysedMap analyseMap(const std::string& path, const AnalysisSettings& settings,
                       FileDigest digest) {
    useSettings(settings);
    return analyseWithLoadedSettings(path, digest);
}

AnalysedMap analyseWithLoadedSettings(const std::string& path, FileDigest digest) {
    const std::string trimmed = withoutTrailingSlashes(path);
    AnalysedMap result;
    const std::string refusal = mapPathRefusal(trimmed);
    if (!refusal.empty()) {
        logWarning("%s\n", refusal.c_str());
        result.fileName = trimmed.substr(trimmed.rfind('/') + 1);
        result.failureReason = refusal;
        return result;
    }
    const SplitPath split = splitMapPath(trimmed);
    result.fileName = split.fileName;
    forgetEarlierMaps();
    auto map = std::make_unique<MapAnalysis>(split.directory, split.baseName, split.fileName);
    LogCapture loadMessages;
    if (loadMap(*map) < 0) {
        result.failureReason = loadFailureReason(loadMessages);
        return result;
    }
    runAnalysisPasses(*map);
    if (digest == FileDigest::Take) {
        map->figures.sha256 = mapFileSha256(map->mapDirectory + map->mapFileName);
    }
    result.map = std::move(map);
    return result;
}
