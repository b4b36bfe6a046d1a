#include "job/analysis_job.h"

#include <boost/thread/thread.hpp>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "analysis/jump_grid.h"
#include "analysis/path_queries.h"
#include "job/analyse_map.h"
#include "job/map_path.h"
#include "model/analysis_results.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

char droppedPath[kDroppedPathSize] = {};
bool loadingStarted = false;
std::atomic<bool> resultsReady{false};
std::atomic<bool> imageDirty{true};

namespace {

// The worker of the last drop; joined before the next one starts and at exit.
boost::thread workerThread;

}  // namespace

PublishedResults publish(std::unique_ptr<MapAnalysis> map) {
    PublishedResults record;
    record.analysisResults = resultsOf(std::move(map));
    record.analysisResults.pathQueries =
        std::make_shared<const PathQueries>(*record.analysisResults.currentMap);
    record.mapSummary = summaryOf(record.analysisResults);
    return record;
}

PublishedResults publishFailure(const std::string& fileName, const std::string& reason) {
    PublishedResults record;
    record.mapSummary.failedFileName = fileName;
    record.mapSummary.failureReason = reason;
    return record;
}

void startUpAnalysis() {
    published = PublishedResults{};
    startUpSettings();  // read now, so that the footprints line comes first
}

void runAnalysisJob(const std::string& droppedFile) {
    const std::string path = withoutTrailingSlashes(droppedFile);
    // The earlier map goes before the new one is read: one map in memory at a time.
    published = PublishedResults{};
    AnalysedMap analysed = analyseWithSettings(path, startUpSettings());
    if (!analysed.map) {
        published = publishFailure(analysed.fileName, analysed.failureReason);
        return;
    }
    // Only the window shows the Blink and Siege maps; they cost more than the other
    // passes together, so headless runs and the library go without them.
    computeJumpMaps(*analysed.map);
    published = publish(std::move(analysed.map));
}

void OpenFileCallable::operator()() const {
    runAnalysisJob(path);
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
        workerThread = boost::thread(OpenFileCallable{droppedPath});
    } catch (const boost::thread_resource_error& error) {
        fatalError("Could not start the analysis thread: %s\n", error.what());
    }
}

void shutDownAnalysis() {
    waitForAnalysis();
    published = PublishedResults{};
}

}  // namespace mapvane_internal
