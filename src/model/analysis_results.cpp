/*
 * Turns a finished MapAnalysis into the flat pointers and totals the viewer reads. The results
 * take over the map, and their pointers lead into its storage, so they hold only while that map
 * lives and its containers are not resized.
 */
#include "model/analysis_results.h"

#include <utility>

namespace mapvane_internal {

PublishedResults published;

AnalysisResults resultsOf(std::unique_ptr<MapAnalysis> map) {
    AnalysisResults results;
    results.playableWidth = map->playableWidth;
    results.playableHeight = map->playableHeight;
    results.cliffLevels = map->cliffLevels.data();
    results.pathing = map->pathing.data();
    // An empty vector's data() need not be null, so absence is made an explicit null that readers
    // can test.
    results.openness = map->openness.empty() ? nullptr : map->openness.data();
    results.blinkMap = map->blinkMap.empty() ? nullptr : map->blinkMap.data();
    results.siegeMap = map->siegeMap.empty() ? nullptr : map->siegeMap.data();
    for (auto& start : map->startLocations) results.startLocations.push_back(start.get());
    for (auto& tower : map->watchtowers) results.watchtowers.push_back(tower.get());
    // Bound by reference: the address of a loop copy would dangle.
    for (const MapPoint& cell : map->destructibleCells) results.destructibleCells.push_back(&cell);
    for (auto& base : map->bases) results.bases.push_back(base.get());
    results.totalMinerals = map->totalMinerals;
    results.totalGas = map->totalGas;
    // Moved last, since the lines above read through map. The move passes on ownership without
    // relocating the object, so the pointers stay valid.
    results.currentMap = std::move(map);
    return results;
}

MapSummary summaryOf(const AnalysisResults& results) {
    const MapAnalysis& map = *results.currentMap;
    MapSummary summary;
    summary.playableWidth = results.playableWidth;
    summary.playableHeight = results.playableHeight;
    summary.cliffLevels = results.cliffLevels;
    summary.playableLowVertex = map.playableLowVertex;
    summary.averageOpenness = map.averageOpenness;
    summary.mapName = map.mapName;
    return summary;
}

}  // namespace mapvane_internal
