/*
 * Loads one named map, runs the analysis passes on it and derives the summary, image size, frame
 * and base pairs that tests compare the window with; a missing map or failed load gives null.
 */
#include "published_map.h"

#include <filesystem>
#include <utility>

#include "drawing/image_layout.h"
#include "job/analysis_job.h"
#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

std::unique_ptr<PublishedMap> analysePublishedMap(const std::string& name) {
    const std::string path = realMapPath(name);
    if (!realMapsAvailable() || !std::filesystem::exists(path)) return nullptr;
    auto made = std::make_unique<PublishedMap>();
    made->map = std::make_unique<MapAnalysis>(mapsDirectory() + "/", name, name + ".SC2Map",
                                              repositorySettings());
    MapAnalysis& map = *made->map;
    if (loadMap(map) != 0) return nullptr;
    runAnalysisPasses(map);
    made->summary.playableWidth = map.playableWidth;
    made->summary.playableHeight = map.playableHeight;
    // Points into the map's own vector, so the summary is good only while that map lives and the
    // vector keeps its storage.
    made->summary.cliffLevels = map.cliffLevels.data();
    made->summary.playableLowVertex = map.playableLowVertex;
    made->frame = resultImageFrame(made->summary);
    // For 146 x 126 playable cells the image is 616 x 744 pixels.
    made->imageWidth = 4 * map.playableWidth + 32;
    made->imageHeight = 4 * map.playableHeight + 240;
    BasePairs pairs = basePairsOf(map);
    made->mains = std::move(pairs.mains);
    made->naturals = std::move(pairs.naturals);
    return made;
}
