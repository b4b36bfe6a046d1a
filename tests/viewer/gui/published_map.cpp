#include "published_map.h"

#include <filesystem>

#include "drawing/image_layout.h"
#include "job/analysis_job.h"
#include "job/analysis_passes.h"
#include "support/test_paths.h"

std::unique_ptr<PublishedMap> analysePublishedMap(const std::string& name) {
    const std::string path = realMapPath(name);
    if (!realMapsAvailable() || !std::filesystem::exists(path)) return nullptr;
    auto published = std::make_unique<PublishedMap>();
    published->map = std::make_unique<MapAnalysis>(mapsDirectory() + "/", name, name + ".SC2Map",
                                                   repositorySettings());
    MapAnalysis& map = *published->map;
    if (map.load() != 0) return nullptr;
    runAnalysisPasses(map);
    published->summary.playableWidth = map.playableWidth;
    published->summary.playableHeight = map.playableHeight;
    published->summary.cliffLevels = map.cliffLevels.data();
    published->summary.playableLowVertex = map.playableLowVertex;
    published->frame = resultImageFrame(published->summary);
    published->imageWidth = 4 * map.playableWidth + 32;
    published->imageHeight = 4 * map.playableHeight + 240;
    std::vector<Base*> bases;
    for (const auto& base : map.bases) bases.push_back(base.get());
    buildBasePairs(bases);
    published->mains = mainPairs;
    published->naturals = naturalPairs;
    return published;
}
