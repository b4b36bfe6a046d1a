#include "viewer/file_drop.h"

#include "job/analysis_job.h"
#include "job/map_path.h"
#include "model/log.h"

namespace {

std::string waitingPath;  // main thread only

void startJobFor(const std::string& path, ViewState& view) {
    resetViewForNewMap(view);
    startAnalysis(path.c_str());
}

}  // namespace

bool analysisRunning() { return loadingStarted && !resultsReady.load(std::memory_order_acquire); }

void handleDroppedFiles(const std::vector<std::string>& paths, ResultImage& image,
                        ViewState& view) {
    releaseResultImage(image);
    if (paths.size() != 1 || paths.front().empty()) return;
    // Any one path goes to the job: a path that is no map is refused there, on
    // standard error and in the window's failure notice alike.
    const std::string path = withoutTrailingSlashes(paths.front());
    if (analysisRunning()) {
        waitingPath = path;
        logNote("%s is analysed once the analysis running now has ended.\n", path.c_str());
        return;
    }
    startJobFor(path, view);
}

bool startWaitingDrop(ViewState& view) {
    if (waitingPath.empty() || analysisRunning()) return false;
    const std::string path = waitingPath;
    waitingPath.clear();
    startJobFor(path, view);
    return true;
}

const std::string& waitingDrop() { return waitingPath; }
