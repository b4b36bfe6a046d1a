#include "viewer/file_drop.h"

#include "job/analysis_job.h"
#include "job/map_path.h"
#include "model/log.h"

void handleDroppedFiles(const std::vector<std::string>& paths, ResultImage& image,
                        ViewState& view) {
    releaseResultImage(image);
    if (paths.size() != 1 || paths.front().empty()) return;
    const std::string path = withoutTrailingSlashes(paths.front());
    if (!hasMapExtension(path)) {
        logWarning("Not a map file (.SC2Map or .s2ma), nothing loaded: %s\n", path.c_str());
        return;
    }
    resetViewForNewMap(view);
    startAnalysis(path.c_str());
}
