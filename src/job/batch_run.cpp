#include "job/batch_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "config/configuration.h"
#include "config/output_options.h"
#include "job/batch_aggregate.h"
#include "job/batch_entries.h"
#include "job/batch_folder.h"
#include "job/csv_text.h"
#include "job/map_tables.h"
#include "loading/child_process.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

using Clock = ChildClock;

// Set by SIGINT or SIGTERM: the batch stops its children and ends. The handler
// also writes a byte into the wake-up pipe, which the wait for the children
// watches, so that a signal arriving at any moment (while a child starts, just
// before the wait) ends the wait at once.
volatile std::sig_atomic_t stopRequested = 0;
int wakeUpPipe[2] = {-1, -1};

void requestStop(int) {
    const int savedErrno = errno;
    stopRequested = 1;
    if (wakeUpPipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(wakeUpPipe[1], &byte, 1);
    }
    errno = savedErrno;
}

// The batch's handling of the stop signals, undone when the batch ends. A signal
// the batch was started to ignore (a background job's SIGINT) stays ignored.
// SIGXFSZ is ignored meanwhile, so that a file size limit makes a write fail with
// its reason instead of ending the batch.
class StopSignals {
  public:
    StopSignals() {
        stopRequested = 0;
        if (pipe2(wakeUpPipe, O_CLOEXEC | O_NONBLOCK) != 0) wakeUpPipe[0] = wakeUpPipe[1] = -1;
        for (std::size_t i = 0; i < kCaught.size(); ++i) {
            sigaction(kCaught[i], nullptr, &previous[i]);
            if (previous[i].sa_handler == SIG_IGN) continue;
            struct sigaction action {};
            action.sa_handler = requestStop;  // without SA_RESTART
            sigemptyset(&action.sa_mask);
            sigaction(kCaught[i], &action, nullptr);
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &previousFileSize);
    }
    ~StopSignals() {
        for (std::size_t i = 0; i < kCaught.size(); ++i)
            sigaction(kCaught[i], &previous[i], nullptr);
        sigaction(SIGXFSZ, &previousFileSize, nullptr);
        for (int& end : wakeUpPipe) {
            if (end >= 0) close(end);
            end = -1;
        }
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    static constexpr std::array<int, 2> kCaught = {SIGINT, SIGTERM};
    std::array<struct sigaction, 2> previous{};
    struct sigaction previousFileSize {};
};

// Empties the wake-up pipe; its bytes only ever mean "look at stopRequested".
void drainWakeUps() {
    char bytes[64];
    while (wakeUpPipe[0] >= 0 && read(wakeUpPipe[0], bytes, sizeof bytes) > 0) {
    }
}

// One map of the batch, from start to its place in the aggregate file.
struct MapRun {
    std::string path;
    Clock::time_point started;  // when it was sent to its worker
    bool finished = false;
    ChildResult result;
    double seconds = 0.0;
};

// A worker process of the pool, which analyses the maps it is sent one at a time.
// A slot without a process has child.pid < 0.
struct Worker {
    ChildProcess child;
    std::size_t map = kIdle;  // the map it analyses now
    std::string received;     // its answer so far
    static constexpr std::size_t kIdle = static_cast<std::size_t>(-1);
};

struct Batch {
    std::vector<MapRun> maps;
    std::vector<Worker> workers;  // one slot per map at once
    std::string outputFolder;
    std::set<std::string> outputs;
    const PictureWriter* writePictures = nullptr;
    std::string workerProgram;  // spawned as the workers; empty: forks
    double timeoutSeconds = 60.0;
    int jobs = 1;
    int running = 0;      // workers analysing a map
    int placedCount = 0;  // maps given their line and aggregate record
    int analysedCount = 0;
    std::size_t nextToPlace = 0;  // maps before it are placed (or, on a stop, left out)
    FolderNames names;
    OutputFolderLock lock;
    AggregateFile aggregate;
    std::string aggregateFailure;  // why the aggregate file could not be written
};

// Files the batch may open beside those it holds when the children start and one
// pipe per child: a pipe being made, the folders read while a map is placed, a
// report read for a dead child's last error; with room to spare.
constexpr int kFilesOfTheBatch = 12;

int defaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

int openFileCount() {
    std::error_code failure;
    int count = 0;
    for (auto entry = std::filesystem::directory_iterator("/proc/self/fd", failure);
         !failure && entry != std::filesystem::directory_iterator(); entry.increment(failure)) {
        ++count;
    }
    return failure ? 3 : count - 1;  // less the one the listing itself holds
}

// As many workers as the open-file limit leaves room for: each holds one socket
// end in the batch. Said once when that is fewer than asked for.
int jobsWithinFileLimit(int jobs) {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return jobs;
    const long room = static_cast<long>(limit.rlim_cur) - openFileCount() - kFilesOfTheBatch;
    const int allowed = static_cast<int>(std::max(1L, std::min(room, static_cast<long>(jobs))));
    if (allowed < jobs) {
        logNote(
            "mapvane: the open-file limit (%ld) allows %d %s at once, not %d: "
            "running %d at once\n",
            static_cast<long>(limit.rlim_cur), allowed, allowed == 1 ? "map" : "maps", jobs,
            allowed);
    }
    return allowed;
}

std::string printable(const std::string& text) {
    std::string shown = text;
    for (char& character : shown) {
        if (static_cast<unsigned char>(character) < 32 || character == 127) character = '?';
    }
    return shown;
}

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Letters and digits, ASCII ones in lower case: "Ley Lines AIE" and the file
// "LeyLinesAIE.SC2Map" name the same thing.
std::string nameKey(const std::string& name) {
    std::string key;
    for (const char character : name) {
        const unsigned char byte = static_cast<unsigned char>(character);
        if (byte >= 0x80 || std::isalnum(byte)) key += static_cast<char>(std::tolower(byte));
    }
    return key;
}

// The map's stored name, with the file as the batch found it when the file is
// named otherwise or the name was met before (copies of one map, two maps calling
// themselves alike), so that no two lines read the same.
std::string shownName(const MapRun& run, bool renamed) {
    if (run.result.mapName.empty()) return fileNameOf(run.path);
    const std::string stem = std::filesystem::path(run.path).stem().string();
    if (!renamed && nameKey(run.result.mapName) == nameKey(stem)) return run.result.mapName;
    return run.result.mapName + " (" + run.path + ")";
}

// The last "ERROR: " line of a dead child's report: what its fatal condition said.
std::string lastErrorIn(const OpenFolder& outputFolder, const std::string& workName) {
    const int work =
        openat(outputFolder.fd, workName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int fd =
        work < 0 ? -1 : openat(work, kChildReportFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (work >= 0) close(work);
    std::FILE* report = fd < 0 ? nullptr : fdopen(fd, "r");
    if (!report) {
        if (fd >= 0) close(fd);
        return "";
    }
    std::string last;
    char line[4096];
    while (std::fgets(line, sizeof line, report)) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (text.rfind("ERROR: ", 0) == 0) last = text.substr(7);
    }
    std::fclose(report);
    return last;
}

std::string deathReason(int status, const OpenFolder& outputFolder, const std::string& workName) {
    char text[160];
    if (WIFSIGNALED(status)) {
        std::snprintf(text, sizeof text, "crashed (signal %d, %s)", WTERMSIG(status),
                      strsignal(WTERMSIG(status)));
        return text;
    }
    const std::string error = lastErrorIn(outputFolder, workName);
    std::snprintf(text, sizeof text, "ended with exit status %d", WEXITSTATUS(status));
    return error.empty() ? std::string(text) : std::string(text) + ": " + error;
}

// In a new worker: the batch's own files are none of its business, and the sockets
// of the other workers would only use up its open-file limit. The output folder's
// descriptor stays: the worker reaches its work folders through it.
void closeBatchFilesInChild(Batch& batch) {
    for (const Worker& worker : batch.workers) {
        if (worker.child.output >= 0) close(worker.child.output);
    }
    for (const int fd : {batch.lock.fd, batch.aggregate.fd, wakeUpPipe[0], wakeUpPipe[1]}) {
        if (fd >= 0) close(fd);
    }
    wakeUpPipe[0] = wakeUpPipe[1] = -1;
}

// This process's environment, naming it as the worker program's batch.
std::vector<std::string> workerEnvironment() {
    return environmentNamingParent(kBatchParentVariable);
}

// False with the reason when no socket or no process could be made (the open-file
// or process limit reached): the batch then waits for a running worker to end.
bool startWorker(Batch& batch, Worker& worker, std::string& reason) {
    worker = Worker{};
    if (!batch.workerProgram.empty()) {
        return spawnDuplexChild(
            batch.workerProgram,
            workerProgramArguments(batch.workerProgram, batch.lock.folder, batch.outputs),
            workerEnvironment(), batch.lock.folder.fd, worker.child, reason);
    }
    const auto serve = [&](int socket) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        closeBatchFilesInChild(batch);
        return serveBatchMaps(batch.lock.folder, batch.outputs, *batch.writePictures, socket);
    };
    return forkDuplexChild(serve, worker.child, reason);
}

void writeAggregateRecord(Batch& batch, const MapRun& run, const std::string& folder) {
    if (batch.aggregate.fd < 0) return;
    AggregateRecord record;
    record.map = run.result.mapName;
    record.file = run.path;
    record.folder = folder;
    record.status = run.result.analysed ? "ok" : "failed: " + run.result.reason;
    if (run.result.analysed && run.result.aggregateFigures.size() == aggregateFigureCount()) {
        record.figures = run.result.aggregateFigures;
    }
    std::string reason;
    if (!appendAggregateRecord(batch.aggregate, csvRecord(aggregateFields(record)), reason)) {
        batch.aggregateFailure = "could not write " + batch.aggregate.path + ": " + reason;
    }
}

// One finished map: named, moved into place, its progress line (so "ok" is said
// only of outputs in place) and its aggregate record.
void placeMap(Batch& batch, std::size_t index) {
    MapRun& run = batch.maps[index];
    const std::string work = workFolderName(static_cast<int>(index));
    std::string folder;
    bool renamed = false;
    if (run.result.analysed) {
        folder = uniqueFolderName(batch.names, run.result.fileSafeName);
        renamed = folder != cutToFit(run.result.fileSafeName, batch.names.maxBytes);
        std::string reason;
        if (!moveIntoPlace(batch.lock.folder, work, folder, reason)) {
            run.result.analysed = false;
            run.result.reason = reason;
            folder.clear();
        }
    }
    if (!run.result.analysed) removeWorkFolder(batch.lock.folder, work);
    ++batch.placedCount;
    if (run.result.analysed) ++batch.analysedCount;
    logInfo("%s\n", progressLine(batch.placedCount, static_cast<int>(batch.maps.size()),
                                 shownName(run, renamed), run.result.analysed, run.result.reason,
                                 run.seconds)
                        .c_str());
    writeAggregateRecord(batch, run, folder);
}

// The maps finished so far, in the batch's order. Naming in this order keeps the
// numbers of equal names the same whatever order the children end in. When the
// batch stops, the maps that did not finish are passed over and the finished ones
// after them placed all the same.
void placeFinishedMaps(Batch& batch, bool stopping) {
    while (batch.nextToPlace < batch.maps.size() && batch.aggregateFailure.empty()) {
        const std::size_t index = batch.nextToPlace;
        if (!batch.maps[index].finished && !stopping) return;
        ++batch.nextToPlace;
        if (batch.maps[index].finished) placeMap(batch, index);
    }
}

// The worker's map is done: with its answer, or, when the worker died, ran out of
// time or answered garbage (then it is ended), with the reason it failed.
void finishWorkerMap(Batch& batch, Worker& worker, const ChildResult* answer, bool timedOut) {
    MapRun& run = batch.maps[worker.map];
    run.seconds = std::chrono::duration<double>(Clock::now() - run.started).count();
    if (answer) {
        run.result = *answer;
    } else {
        killChild(worker.child);
        const int status = reapChild(worker.child);
        run.result = ChildResult{};
        char limit[96];
        std::snprintf(limit, sizeof limit, "ran past the time limit of %g s", batch.timeoutSeconds);
        run.result.reason = timedOut ? std::string(limit)
                                     : deathReason(status, batch.lock.folder,
                                                   workFolderName(static_cast<int>(worker.map)));
    }
    worker.map = Worker::kIdle;
    worker.received.clear();
    run.finished = true;
    --batch.running;
    placeFinishedMaps(batch, false);
}

// What came from a worker: its answer, or its end (a death loses only its map; an
// idle worker that ends is just replaced later).
void readWorker(Batch& batch, Worker& worker) {
    const bool ended = readAvailable(worker.child, worker.received);
    if (worker.map == Worker::kIdle) {
        if (ended || !worker.received.empty()) {
            killChild(worker.child);
            reapChild(worker.child);
        }
        return;
    }
    ChildResult answer;
    const int taken = takeWorkerAnswer(worker.received, answer);
    if (taken == 1) {
        const bool more = !worker.received.empty();
        finishWorkerMap(batch, worker, &answer, false);
        if (more || ended) {
            killChild(worker.child);
            reapChild(worker.child);
        }
    } else if (taken != 0 || ended) {
        finishWorkerMap(batch, worker, nullptr, false);
    }
}

// A map whose child could not be started even with none running.
void failUnstarted(Batch& batch, std::size_t index, const std::string& reason) {
    MapRun& run = batch.maps[index];
    run.result.analysed = false;
    run.result.reason = "could not start its child process (" + reason + ")";
    run.finished = true;
    placeFinishedMaps(batch, false);
}

// An idle worker, started (`started`) when no slot holds one; null with the reason
// when the system refuses a process.
Worker* idleWorker(Batch& batch, bool& started, std::string& reason) {
    started = false;
    for (int slot = 0; slot < batch.jobs; ++slot) {
        Worker& worker = batch.workers[static_cast<std::size_t>(slot)];
        if (worker.child.pid > 0 && worker.map == Worker::kIdle) return &worker;
    }
    for (int slot = 0; slot < batch.jobs; ++slot) {
        Worker& worker = batch.workers[static_cast<std::size_t>(slot)];
        if (worker.child.pid > 0) continue;
        started = startWorker(batch, worker, reason);
        return started ? &worker : nullptr;
    }
    reason = "no free worker";
    return nullptr;
}

// Sends the map to the worker; a worker that cannot take it (gone meanwhile) is
// ended, and false.
bool sendMap(Batch& batch, Worker& worker, std::size_t index) {
    if (!sendToChild(worker.child, mapRequestText(index, batch.maps[index].path))) {
        killChild(worker.child);
        reapChild(worker.child);
        return false;
    }
    worker.map = index;
    batch.maps[index].started = Clock::now();
    ++batch.running;
    return true;
}

// Hands maps to workers up to the number allowed, starting workers as needed. When
// the system refuses one more process (a limit of open files or processes), the
// batch goes on with the workers it has.
void startChildren(Batch& batch, const std::vector<std::size_t>& order, std::size_t& next) {
    while (batch.running < batch.jobs && next < order.size() && !stopRequested) {
        std::string reason;
        bool started = false;
        Worker* worker = idleWorker(batch, started, reason);
        if (worker) {
            // An idle worker that was gone meanwhile is replaced on the next turn; a
            // new one that cannot take a map fails it, so that the loop ends.
            if (sendMap(batch, *worker, order[next])) {
                ++next;
            } else if (started) {
                failUnstarted(batch, order[next++], "its worker ended at once");
            }
        } else if (batch.running > 0) {
            logNote(
                "mapvane: could not start another child (%s): running %d maps "
                "at once\n",
                reason.c_str(), batch.running);
            batch.jobs = batch.running;
        } else {
            failUnstarted(batch, order[next++], reason);
        }
    }
}

double secondsLeft(const Batch& batch, const MapRun& run, Clock::time_point now) {
    return batch.timeoutSeconds - std::chrono::duration<double>(now - run.started).count();
}

// Waits for the next worker to answer, end or run out of time, or for a stop
// signal, and finishes the maps that are done. Idle workers are watched too, so
// that one that died is reaped and replaced before it is sent a map.
void waitForChildren(Batch& batch) {
    std::vector<pollfd> watched;
    std::vector<Worker*> workers;
    const Clock::time_point now = Clock::now();
    // Without the wake-up pipe a signal just before the wait is seen within this.
    double wait = wakeUpPipe[0] >= 0 ? batch.timeoutSeconds : std::min(batch.timeoutSeconds, 0.25);
    for (Worker& worker : batch.workers) {
        if (worker.child.output < 0) continue;
        if (worker.map != Worker::kIdle) {
            const double left = secondsLeft(batch, batch.maps[worker.map], now);
            if (left <= 0.0) {
                finishWorkerMap(batch, worker, nullptr, true);
                return;
            }
            wait = std::min(wait, left);
        }
        watched.push_back({worker.child.output, POLLIN, 0});
        workers.push_back(&worker);
    }
    if (wakeUpPipe[0] >= 0) watched.push_back({wakeUpPipe[0], POLLIN, 0});
    const int timeout = static_cast<int>(wait * 1000.0) + 1;
    if (poll(watched.data(), watched.size(), timeout) <= 0) return;
    drainWakeUps();
    for (std::size_t i = 0; i < workers.size(); ++i) {
        if (watched[i].revents != 0) readWorker(batch, *workers[i]);
    }
}

// Ends every worker and what it started.
void endWorkers(Batch& batch) {
    for (Worker& worker : batch.workers) {
        if (worker.child.pid <= 0) continue;
        killChild(worker.child);
        reapChild(worker.child);
    }
}

// Answers already whole in the sockets are taken: their maps had finished when the
// batch was stopped.
void takeWholeAnswers(Batch& batch) {
    for (Worker& worker : batch.workers) {
        if (worker.child.output < 0 || worker.map == Worker::kIdle) continue;
        readAvailable(worker.child, worker.received);
        ChildResult answer;
        if (takeWorkerAnswer(worker.received, answer) == 1)
            finishWorkerMap(batch, worker, &answer, false);
    }
}

// Ends every worker and what it started, puts the finished maps in place with
// their aggregate records (in the batch's order, the others left out), and removes
// the work folders of the maps not kept.
void stopBatch(Batch& batch) {
    takeWholeAnswers(batch);
    endWorkers(batch);
    placeFinishedMaps(batch, true);
    for (std::size_t i = 0; i < batch.maps.size(); ++i) {
        removeWorkFolder(batch.lock.folder, workFolderName(static_cast<int>(i)));
    }
}

std::string stoppedLine(const Batch& batch) {
    return "the batch was stopped after " + std::to_string(batch.placedCount) + " of " +
           std::to_string(batch.maps.size()) + " maps; " + std::to_string(batch.analysedCount) +
           " analysed " + (batch.analysedCount == 1 ? "map" : "maps") + " kept in " +
           batch.outputFolder;
}

bool openAggregate(Batch& batch) {
    if (!batch.outputs.count(kWriteCsvAggregate)) return true;
    const std::string path =
        (std::filesystem::path(batch.outputFolder) / kAggregateFileName).string();
    std::string reason;
    if (openAggregateFile(batch.aggregate, batch.lock.folder.fd, kAggregateFileName, path,
                          csvRecord(aggregateHeader()), reason)) {
        return true;
    }
    logNote("mapvane: cannot write the aggregate file %s: %s\n", path.c_str(), reason.c_str());
    return false;
}

// The order the children start in: the largest archives first, so that the longest
// maps do not start last and leave the other cores idle at the end. The outputs
// keep the batch's order whatever the order of starting.
std::vector<std::size_t> startingOrder(const std::vector<MapRun>& maps) {
    std::vector<std::uintmax_t> sizes;
    for (const MapRun& run : maps) {
        std::error_code failure;
        const std::uintmax_t size = std::filesystem::file_size(run.path, failure);
        sizes.push_back(failure ? 0 : size);
    }
    std::vector<std::size_t> order(maps.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    return order;
}

bool hasToAnalyzeFile() {
    std::error_code failure;
    return std::filesystem::is_regular_file(settingsPath(".", "to-analyze.txt"), failure);
}

std::vector<std::string> batchMaps(const BatchRequest& request, bool& refused) {
    refused = false;
    if (!request.entries.empty()) return collectBatchMaps(commandLineBatchEntries(request.entries));
    if (!hasToAnalyzeFile()) {
        logNote(
            "mapvane: no to-analyze.txt in the working directory: name the maps or "
            "folders to analyse after --batch, or list them in that file\n");
        refused = true;
        return {};
    }
    return collectBatchMaps(configuredBatchEntries());
}

bool anyPictureWanted(const std::set<std::string>& outputs) {
    for (const std::string& option : outputs) {
        if (isPictureOption(option)) return true;
    }
    return false;
}

// Without the drawing side the render options cannot be met: said once, then the
// batch goes on with the others.
void dropPicturesWhenNotBuilt(std::set<std::string>& outputs, const PictureWriter& writePictures,
                              const std::string& workerProgram) {
    if (writePictures || !workerProgram.empty()) return;
    bool dropped = false;
    for (auto option = outputs.begin(); option != outputs.end();) {
        if (isPictureOption(*option)) {
            option = outputs.erase(option);
            dropped = true;
        } else {
            ++option;
        }
    }
    if (dropped)
        logWarning("This program was built without its drawing side: no pictures are written.\n");
}

// Made, locked against a second batch, checked for writing, and cleared of the
// work folders a killed batch left; false (said on standard error) when not.
bool takeOutputFolder(Batch& batch) {
    std::string reason;
    if (!prepareOutputFolder(batch.outputFolder, reason) ||
        !lockOutputFolder(batch.outputFolder, batch.lock, reason)) {
        logNote("mapvane: cannot write to the output folder %s: %s\n", batch.outputFolder.c_str(),
                reason.c_str());
        return false;
    }
    batch.names.maxBytes = longestFileName(batch.lock.folder);
    const int leftovers = removeLeftoverWorkFolders(batch.lock.folder);
    if (leftovers > 0) {
        logNote("mapvane: removed %d work %s left in %s by a batch that was killed\n", leftovers,
                leftovers == 1 ? "folder" : "folders", batch.outputFolder.c_str());
    }
    return true;
}

// The outputs went into the folder the batch locked: said when its path now names
// another folder (or none), so that they are looked for where that folder went.
void sayWhenTheFolderMoved(const Batch& batch) {
    if (stillNamedByItsPath(batch.lock.folder)) return;
    logNote(
        "mapvane: the output folder %s was moved or replaced while the batch ran; its "
        "outputs are in the folder it locked, wherever that is now, not in what %s names\n",
        batch.outputFolder.c_str(), batch.outputFolder.c_str());
}

int refuseEmptyBatch() {
    logNote("mapvane: no maps to analyse\n");
    return 1;
}

// Stopped by a signal or by an aggregate file that could not be written.
int stopWithLine(Batch& batch) {
    stopBatch(batch);
    const std::string cause = batch.aggregateFailure.empty() ? "" : batch.aggregateFailure + "; ";
    logNote("mapvane: %s%s\n", cause.c_str(), stoppedLine(batch).c_str());
    return 1;
}

int runMaps(Batch& batch, const std::vector<std::string>& paths, int jobs) {
    if (!openAggregate(batch)) return 1;
    batch.maps.resize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) batch.maps[i].path = paths[i];
    batch.jobs = jobsWithinFileLimit(jobs > 0 ? jobs : defaultJobs());
    // More workers than maps would only be started to idle.
    batch.jobs = std::min(batch.jobs, static_cast<int>(paths.size()));
    batch.workers.resize(static_cast<std::size_t>(batch.jobs));
    const Clock::time_point start = Clock::now();
    const std::vector<std::size_t> order = startingOrder(batch.maps);
    std::size_t next = 0;
    while (batch.placedCount < static_cast<int>(batch.maps.size())) {
        if (stopRequested || !batch.aggregateFailure.empty()) return stopWithLine(batch);
        startChildren(batch, order, next);
        if (batch.running > 0) waitForChildren(batch);
    }
    endWorkers(batch);
    if (!batch.aggregateFailure.empty()) return stopWithLine(batch);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const int failed = static_cast<int>(batch.maps.size()) - batch.analysedCount;
    logInfo("Batch done: %d of %zu maps analysed, %d failed, %.2f s; outputs in %s\n",
            batch.analysedCount, batch.maps.size(), failed, seconds, batch.outputFolder.c_str());
    return failed == 0 ? 0 : 1;
}

}  // namespace

std::string progressLine(int finished, int total, const std::string& name, bool analysed,
                         const std::string& reason, double seconds) {
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.2f s", seconds);
    const std::string outcome = analysed ? "ok" : "failed: " + printable(reason);
    return "[" + std::to_string(finished) + "/" + std::to_string(total) + "] " + printable(name) +
           "  " + outcome + "  " + timing;
}

int runBatch(const BatchRequest& request, const PictureWriter& writePictures,
             const std::string& pictureWorkerProgram) {
    const StopSignals stopSignals;
    bool refused = false;
    const std::vector<std::string> paths = batchMaps(request, refused);
    if (refused) return 1;
    Batch batch;
    const Configuration& output =
        request.outputSettings ? *request.outputSettings : *startUpSettings();
    batch.outputFolder = batchOutputFolder(output);
    batch.outputs = batchOutputOptions(output);
    dropPicturesWhenNotBuilt(batch.outputs, writePictures, pictureWorkerProgram);
    batch.writePictures = &writePictures;
    // Without pictures a fork of this process does it all, with no drawing side to
    // load.
    if (anyPictureWanted(batch.outputs)) batch.workerProgram = pictureWorkerProgram;
    batch.timeoutSeconds = request.timeoutSeconds;
    if (!takeOutputFolder(batch)) return 1;
    const int status = paths.empty() ? refuseEmptyBatch() : runMaps(batch, paths, request.jobs);
    sayWhenTheFolderMoved(batch);
    closeAggregateFile(batch.aggregate);
    unlockOutputFolder(batch.lock);
    return status;
}

}  // namespace mapvane_internal
