#include "viewer/file_drop.h"

#include "job/analysis_job.h"

void handleDroppedFiles(const std::vector<std::string>& paths, ResultImage& image,
                        ViewState& view) {
    releaseResultImage(image);
    if (paths.size() != 1 || paths.front().empty()) return;
    resetViewForNewMap(view);
    startAnalysis(paths.front().c_str());
}
