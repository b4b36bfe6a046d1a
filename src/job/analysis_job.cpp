#include "job/analysis_job.h"

#include <boost/thread/thread.hpp>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "analysis/jump_grid.h"
#include "analysis/start_distances.h"
#include "analysis/summary_figures.h"
#include "job/analyse_map.h"
#include "job/map_path.h"
#include "model/analysis_results.h"
#include "model/log.h"
#include "model/map_analysis.h"

char droppedPath[kDroppedPathSize] = {};
bool loadingStarted = false;
std::atomic<bool> resultsReady{false};
std::atomic<bool> imageDirty{true};

namespace {

// The worker of the last drop; joined before the next one starts and at exit.
boost::thread workerThread;

// Empties the store so that nothing in it points into a map about to be deleted.
void clearPublishedResults() {
    AnalysisResults& store = analysisResults;
    store.playableWidth = 0;
    store.playableHeight = 0;
    store.cliffLevels = nullptr;
    store.pathing = nullptr;
    store.openness = nullptr;
    store.blinkMap = nullptr;
    store.siegeMap = nullptr;
    store.startLocations.clear();
    store.watchtowers.clear();
    store.destructibleCells.clear();
    store.bases.clear();
    store.totalMinerals = 0.0f;
    store.totalGas = 0.0f;
    mainPairs.clear();
    naturalPairs.clear();
    publishedStartDistances.clear();
    mapSummary = MapSummary{};
}

void publishResults(MapAnalysis& map) {
    AnalysisResults& store = analysisResults;
    store.playableWidth = map.playableWidth;
    store.playableHeight = map.playableHeight;
    store.cliffLevels = map.cliffLevels.data();
    store.pathing = map.pathing.data();
    store.openness = map.openness.empty() ? nullptr : map.openness.data();
    store.blinkMap = map.blinkMap.empty() ? nullptr : map.blinkMap.data();
    store.siegeMap = map.siegeMap.empty() ? nullptr : map.siegeMap.data();
    for (auto& start : map.startLocations) store.startLocations.push_back(start.get());
    for (auto& tower : map.watchtowers) store.watchtowers.push_back(tower.get());
    for (const MapPoint& cell : map.destructibleCells) store.destructibleCells.push_back(&cell);
    for (auto& base : map.bases) store.bases.push_back(base.get());
    store.totalMinerals = map.totalMinerals;
    store.totalGas = map.totalGas;
}

void fillSummary() {
    const MapAnalysis* map = analysisResults.currentMap.get();
    if (!map) return;
    mapSummary.playableWidth = analysisResults.playableWidth;
    mapSummary.playableHeight = analysisResults.playableHeight;
    mapSummary.cliffLevels = analysisResults.cliffLevels;
    mapSummary.playableLowVertex = map->playableLowVertex;
    mapSummary.averageOpenness = map->averageOpenness;
    mapSummary.mapName = map->mapName;
}

// After publication: the summary and the base pairs.
void fillPublishedFigures() {
    fillSummary();
    buildBasePairs(analysisResults.bases);
}

}  // namespace

void startUpAnalysis() {
    clearPublishedResults();
    analysisResults.currentMap.reset();
    useSettings(workingDirectorySettings());
}

void runAnalysisJob() {
    const std::string path = withoutTrailingSlashes(droppedPath);
    clearPublishedResults();
    analysisResults.currentMap.reset();
    AnalysedMap analysed = analyseWithLoadedSettings(path);
    if (!analysed.map) {
        mapSummary.failedFileName = analysed.fileName;
        mapSummary.failureReason = analysed.failureReason;
        return;
    }
    // Only the window shows the Blink and Siege maps; they cost more than the other
    // passes together, so headless runs and the library go without them.
    computeJumpMaps(*analysed.map);
    publishResults(*analysed.map);
    analysisResults.currentMap = std::move(analysed.map);
}

void publishAnalysedMap(AnalysedMap analysed) {
    clearPublishedResults();
    analysisResults.currentMap.reset();
    if (analysed.map) {
        publishResults(*analysed.map);
        analysisResults.currentMap = std::move(analysed.map);
    }
    fillPublishedFigures();
}

void OpenFileCallable::operator()() const {
    runAnalysisJob();
    fillPublishedFigures();
    // The window's read-out looks the cell under the pointer up in these.
    if (analysisResults.currentMap) {
        publishedStartDistances = startDistanceGrids(*analysisResults.currentMap);
    }
    resultsReady.store(true, std::memory_order_release);
    imageDirty.store(true, std::memory_order_release);
}

void waitForAnalysis() {
    if (workerThread.joinable()) workerThread.join();
}

void startAnalysis(const char* path) {
    // The running worker reads droppedPath and writes the store: let it finish first.
    waitForAnalysis();
    std::strncpy(droppedPath, path, kDroppedPathSize - 1);
    droppedPath[kDroppedPathSize - 1] = '\0';
    loadingStarted = true;
    resultsReady.store(false, std::memory_order_release);
    try {
        workerThread = boost::thread(OpenFileCallable());
    } catch (const boost::thread_resource_error& error) {
        fatalError("Could not start the analysis thread: %s\n", error.what());
    }
}

void shutDownAnalysis() {
    waitForAnalysis();
    clearPublishedResults();
    analysisResults.currentMap.reset();
}
