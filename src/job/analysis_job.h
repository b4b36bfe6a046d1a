// The analysis job: one dropped map file becomes published results on a worker thread.
//
// Threads: the main thread calls startAnalysis and reads the published results once
// resultsReady is set; one worker runs the job. A new job waits for the running one,
// so two jobs never write the store at once, and the store is emptied before the
// map it points into is deleted.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "model/analysis_results.h"

namespace mapvane_internal {

// Room for any Linux path (PATH_MAX) and its terminator.
constexpr int kDroppedPathSize = 4096;

// The last dropped path, zero-terminated, for the loading screen: the main thread's
// own; the worker gets its copy with its job.
extern char droppedPath[kDroppedPathSize];
extern bool loadingStarted;             // a drop was made; never cleared
extern std::atomic<bool> resultsReady;  // the last job's results are published
extern std::atomic<bool> imageDirty;    // the result image must be redrawn

// Start-up, before any window: empty store, then the program's settings
// (startUpSettings, config/configuration.h).
void startUpAnalysis();

// Main thread: stores the path (cut to fit droppedPath), waits for a running job, and
// starts a worker running the job for it.
void startAnalysis(const char* path);

// Main thread: waits until the running job, if any, has ended.
void waitForAnalysis();

// At exit: waits for the running job, then deletes the current map and empties the store.
void shutDownAnalysis();

// The record the window shows for an analysed map: its results, their summary and
// the queries of the measuring tool.
PublishedResults publish(std::unique_ptr<MapAnalysis> map);
// The record for a map that could not be analysed: no results, the file's name and why.
PublishedResults publishFailure(const std::string& fileName, const std::string& reason);

// The job itself, run by the worker: path check, the analysis (analyse_map.h),
// publication (model/analysis_results.h). A load that fails publishes the file name
// and its reason for the window.
void runAnalysisJob(const std::string& droppedFile);

// The worker's callable: the job for its path, then the flags.
struct OpenFileCallable {
    std::string path;
    void operator()() const;
};

}  // namespace mapvane_internal
