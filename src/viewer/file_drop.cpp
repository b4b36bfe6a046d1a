#include "viewer/file_drop.h"

#include "job/analysis_job.h"
#include "job/map_path.h"
#include "model/analysis_results.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

std::string waitingPath;  // main thread only

bool mapShown();

void startJobFor(const std::string& path, ViewState& view) {
    resetViewForNewMap(view);
    startAnalysis(path.c_str());
}

}  // namespace

bool analysisRunning() { return loadingStarted && !resultsReady.load(std::memory_order_acquire); }

namespace {

// A map's results are on the screen (not the welcome, loading or failure screen).
bool mapShown() {
    return resultsReady.load(std::memory_order_acquire) &&
           published.analysisResults.currentMap != nullptr;
}

}  // namespace

std::string handleDroppedFiles(const std::vector<std::string>& paths, ResultImage& image,
                               ViewState& view) {
    if (paths.empty() || (paths.size() == 1 && paths.front().empty())) return "";
    if (paths.size() > 1) {
        const std::string notice = "Drop one map at a time: " + std::to_string(paths.size()) +
                                   " files were dropped, and none is opened.";
        logWarning("%s\n", notice.c_str());
        return notice;
    }
    const std::string path = withoutTrailingSlashes(paths.front());
    // What is shown stays when the drop is no map; with nothing shown the job refuses
    // it, on standard error and in the window's failure notice alike.
    const std::string refusal = mapShown() ? mapPathRefusal(path) : "";
    if (!refusal.empty()) {
        logWarning("%s\n", refusal.c_str());
        return refusal;
    }
    releaseResultImage(image);
    if (analysisRunning()) {
        waitingPath = path;
        logNote("%s is analysed once the analysis running now has ended.\n", path.c_str());
        return "";
    }
    startJobFor(path, view);
    return "";
}

bool startWaitingDrop(ViewState& view) {
    if (waitingPath.empty() || analysisRunning()) return false;
    const std::string path = waitingPath;
    waitingPath.clear();
    startJobFor(path, view);
    return true;
}

const std::string& waitingDrop() { return waitingPath; }

}  // namespace mapvane_internal
