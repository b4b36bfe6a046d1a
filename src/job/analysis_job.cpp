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

// After publication: the summary and the base pairs.
void fillPublishedFigures() {
    if (!analysisResults.currentMap) return;
    mapSummary = summaryOf(analysisResults);
    buildBasePairs(analysisResults.bases);
}

}  // namespace

void startUpAnalysis() {
    clearPublishedResults();
    analysisResults.currentMap.reset();
    startUpSettings();  // read now, so that the footprints line comes first
}

void runAnalysisJob() {
    const std::string path = withoutTrailingSlashes(droppedPath);
    clearPublishedResults();
    analysisResults.currentMap.reset();
    AnalysedMap analysed = analyseWithSettings(path, startUpSettings());
    if (!analysed.map) {
        mapSummary.failedFileName = analysed.fileName;
        mapSummary.failureReason = analysed.failureReason;
        return;
    }
    // Only the window shows the Blink and Siege maps; they cost more than the other
    // passes together, so headless runs and the library go without them.
    computeJumpMaps(*analysed.map);
    analysisResults = resultsOf(std::move(analysed.map));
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
