#include "viewer/file_drop.h"

#include "job/analysis_job.h"
#include "job/map_path.h"

void handleDroppedFiles(const std::vector<std::string>& paths, ResultImage& image,
                        ViewState& view) {
    releaseResultImage(image);
    if (paths.size() != 1 || paths.front().empty()) return;
    // Any one path goes to the job: a path that is no map is refused there, on
    // standard error and in the window's failure notice alike.
    const std::string path = withoutTrailingSlashes(paths.front());
    resetViewForNewMap(view);
    startAnalysis(path.c_str());
}
