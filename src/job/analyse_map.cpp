#include "job/analyse_map.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "config/configuration.h"
#include "config/shipped_data.h"
#include "job/analysis_passes.h"
#include "job/map_file_digest.h"
#include "job/map_path.h"
#include "loading/map_archive.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

// The settings folders read, the most recently used last; a folder's settings never
// change once kept. The lock is held while a folder is read, so that each is read once.
struct KeptSettings {
    AnalysisSettings settings;
    std::shared_ptr<const Configuration> loaded;
};
struct SettingsCache {
    std::mutex lock;
    std::vector<KeptSettings> kept;
};

SettingsCache& settingsCache() {
    static SettingsCache cache;
    return cache;
}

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

}  // namespace

void registerSettingsForkHandlers() {
    static const int registered =
        (registerLogForkHandlers(),
         pthread_atfork([] { settingsCache().lock.lock(); }, [] { settingsCache().lock.unlock(); },
                        [] { settingsCache().lock.unlock(); }));
    (void)registered;
}

std::shared_ptr<const Configuration> settingsFor(const AnalysisSettings& settings) {
    registerSettingsForkHandlers();
    SettingsCache& cache = settingsCache();
    const std::lock_guard<std::mutex> held(cache.lock);
    const auto known =
        std::find_if(cache.kept.begin(), cache.kept.end(),
                     [&](const KeptSettings& kept) { return kept.settings == settings; });
    if (known != cache.kept.end()) {
        std::rotate(known, known + 1, cache.kept.end());
        return cache.kept.back().loaded;
    }
    auto loaded = std::make_shared<Configuration>();
    loadSettingsFolder(settings.folder, shippedDataFolders(), *loaded);
    if (cache.kept.size() >= kKeptSettingsFolders) cache.kept.erase(cache.kept.begin());
    cache.kept.push_back({settings, std::move(loaded)});
    return cache.kept.back().loaded;
}

AnalysedMap analyseMap(const std::string& path, const AnalysisSettings& settings,
                       FileDigest digest) {
    return analyseWithSettings(path, settingsFor(settings), digest);
}

AnalysedMap analyseWithSettings(const std::string& path,
                                std::shared_ptr<const Configuration> settings, FileDigest digest) {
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
    auto map = std::make_unique<MapAnalysis>(split.directory, split.baseName, split.fileName,
                                             std::move(settings));
    LogCapture loadMessages;
    try {
        if (loadMap(*map) < 0) {
            result.failureReason = loadFailureReason(loadMessages);
            return result;
        }
        runAnalysisPasses(*map);
    } catch (const AnalysisFault& fault) {
        result.failureReason = fault.what();
        return result;
    }
    if (digest == FileDigest::Take) {
        map->figures.sha256 = mapFileSha256(map->mapDirectory + map->mapFileName);
    }
    result.map = std::move(map);
    return result;
}

}  // namespace mapvane_internal
