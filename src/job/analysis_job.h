// The analysis job: one dropped map file becomes published results on a worker thread.
//
// Threads: the main thread calls startAnalysis and reads the published results once
// resultsReady is set; one worker runs the job. A new job waits for the running one,
// so two jobs never write the store at once, and the store is emptied before the
// map it points into is deleted.
#pragma once

#include <atomic>

// Room for any Linux path (PATH_MAX) and its terminator.
constexpr int kDroppedPathSize = 4096;

extern char droppedPath[kDroppedPathSize];  // last dropped path, zero-terminated
extern bool loadingStarted;                 // a drop was made; never cleared
extern std::atomic<bool> resultsReady;      // the last job's results are published
extern std::atomic<bool> imageDirty;        // the result image must be redrawn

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

// The job itself, run by the worker: path check, the analysis (analyse_map.h),
// publication. A load that fails leaves the file name and its reason in mapSummary
// for the window.
void runAnalysisJob();

// The worker's callable: the job, the summary, the base pairs, the flags.
struct OpenFileCallable {
    void operator()() const;
};
