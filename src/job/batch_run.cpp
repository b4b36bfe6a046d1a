#include "job/batch_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "config/configuration.h"
#include "job/batch_entries.h"
#include "job/batch_folder.h"
#include "job/csv_text.h"
#include "job/map_tables.h"
#include "model/log.h"

namespace {

using Clock = std::chrono::steady_clock;

// Set by SIGINT or SIGTERM: the batch stops its children and ends.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

// Without SA_RESTART, so that the wait for the children returns at once. A signal
// the batch was started to ignore (a background job's SIGINT) stays ignored.
void catchStopSignals() {
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction previous {};
        sigaction(signalNumber, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = requestStop;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
}

// One map of the batch, from start to its place in the aggregate file.
struct MapRun {
    std::string path;
    pid_t child = -1;
    int resultFd = -1;
    std::string resultText;
    Clock::time_point started;
    bool timedOut = false;
    bool finished = false;
    ChildResult result;
    double seconds = 0.0;
};

struct Batch {
    pid_t parent = getpid();
    std::vector<MapRun> maps;
    std::string outputFolder;
    std::set<std::string> outputs;
    const PictureWriter* writePictures = nullptr;
    double timeoutSeconds = 60.0;
    int running = 0;
    int finishedCount = 0;
    int analysedCount = 0;
    std::size_t nextToPlace = 0;  // maps before it are in the aggregate file
    FolderNames names;
    std::ofstream aggregate;
};

int defaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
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

// The last "ERROR: " line of a dead child's report: what its fatal condition said.
std::string lastErrorIn(const std::string& reportPath) {
    std::ifstream report(reportPath);
    std::string line;
    std::string last;
    while (std::getline(report, line)) {
        if (line.rfind("ERROR: ", 0) == 0) last = line.substr(7);
    }
    return last;
}

std::string deathReason(int status, const std::string& workFolder) {
    char text[160];
    if (WIFSIGNALED(status)) {
        std::snprintf(text, sizeof text, "crashed (signal %d, %s)", WTERMSIG(status),
                      strsignal(WTERMSIG(status)));
        return text;
    }
    const std::string error =
        lastErrorIn((std::filesystem::path(workFolder) / kChildReportFileName).string());
    std::snprintf(text, sizeof text, "ended with exit status %d", WEXITSTATUS(status));
    return error.empty() ? std::string(text) : std::string(text) + ": " + error;
}

void startChild(Batch& batch, std::size_t index) {
    MapRun& run = batch.maps[index];
    // Close-on-exec: a program the child starts must not hold the pipe open.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) fatalError("Could not make a pipe for a batch child: %s\n",
                                        std::strerror(errno));
    std::fflush(stdout);
    std::fflush(stderr);
    batch.aggregate.flush();
    const pid_t child = fork();
    if (child < 0) fatalError("Could not start a batch child: %s\n", std::strerror(errno));
    if (child == 0) {
        // Its own process group, so that a time limit also ends what it started; and
        // it ends with the batch, which would otherwise leave it running unseen.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != batch.parent) std::_Exit(1);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        close(pipeEnds[0]);
        const std::string work = workFolderFor(batch.outputFolder, static_cast<int>(index));
        std::_Exit(analyseMapInChild(run.path, work, batch.outputs, *batch.writePictures,
                                     pipeEnds[1]));
    }
    setpgid(child, child);  // also here, so that a kill never races the child's own call
    close(pipeEnds[1]);
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    run.child = child;
    run.resultFd = pipeEnds[0];
    run.started = Clock::now();
    ++batch.running;
}

void appendAggregateRow(Batch& batch, const MapRun& run, const std::string& folder) {
    if (!batch.outputs.count("writeCSVaggr")) return;
    std::vector<std::string> row = run.result.aggregateRow;
    const std::string status = run.result.analysed ? "ok" : "failed: " + run.result.reason;
    if (!run.result.analysed || row.size() != aggregateHeader().size()) {
        row = aggregateRow(nullptr, run.result.mapName, run.path, "", status);
    }
    row[1] = run.path;
    row[2] = folder;
    row.back() = status;
    batch.aggregate << csvRecord(row);
    batch.aggregate.flush();
}

// The maps finished so far, in the batch's order: named, moved into place, and
// given their aggregate row. Naming in this order keeps the numbers of equal names
// the same whatever order the children end in.
void placeFinishedMaps(Batch& batch) {
    while (batch.nextToPlace < batch.maps.size() && batch.maps[batch.nextToPlace].finished) {
        const std::size_t index = batch.nextToPlace++;
        MapRun& run = batch.maps[index];
        const std::string work = workFolderFor(batch.outputFolder, static_cast<int>(index));
        std::string folder;
        if (run.result.analysed) {
            folder = uniqueFolderName(batch.names, run.result.fileSafeName);
            std::string reason;
            if (!moveIntoPlace(work, batch.outputFolder, folder, reason)) {
                logWarning("Could not place the outputs of %s: %s.\n", run.path.c_str(),
                           reason.c_str());
                run.result.analysed = false;
                run.result.reason = reason;
                folder.clear();
                --batch.analysedCount;
            }
        }
        if (!run.result.analysed) removeWorkFolder(work);
        appendAggregateRow(batch, run, folder);
    }
}

void finishChild(Batch& batch, MapRun& run) {
    int status = 0;
    while (waitpid(run.child, &status, 0) < 0 && errno == EINTR) {
    }
    close(run.resultFd);
    run.resultFd = -1;
    run.seconds = std::chrono::duration<double>(Clock::now() - run.started).count();
    const std::size_t index = static_cast<std::size_t>(&run - batch.maps.data());
    const std::string work = workFolderFor(batch.outputFolder, static_cast<int>(index));
    ChildResult result;
    const bool exited = WIFEXITED(status) && !run.timedOut;
    if (exited && parseChildResult(run.resultText, result)) {
        run.result = result;
    } else {
        run.result.analysed = false;
        char limit[96];
        std::snprintf(limit, sizeof limit, "ran past the time limit of %g s",
                      batch.timeoutSeconds);
        run.result.reason = run.timedOut ? std::string(limit) : deathReason(status, work);
    }
    run.finished = true;
    --batch.running;
    ++batch.finishedCount;
    if (run.result.analysed) ++batch.analysedCount;
    const std::string name =
        run.result.mapName.empty() ? fileNameOf(run.path) : run.result.mapName;
    logInfo("%s\n", progressLine(batch.finishedCount, static_cast<int>(batch.maps.size()), name,
                                 run.result.analysed, run.result.reason, run.seconds)
                        .c_str());
    placeFinishedMaps(batch);
}

// Reads what a child has written; true once its end of the pipe is closed.
bool readResult(MapRun& run) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(run.resultFd, buffer, sizeof buffer);
        if (got > 0) {
            run.resultText.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        return true;  // end of file, or an error: either way nothing more comes
    }
}

double secondsLeft(const Batch& batch, const MapRun& run, Clock::time_point now) {
    return batch.timeoutSeconds - std::chrono::duration<double>(now - run.started).count();
}

// Waits for the next child to end or to run out of time, and finishes it.
void waitForChildren(Batch& batch) {
    std::vector<pollfd> watched;
    std::vector<MapRun*> runs;
    const Clock::time_point now = Clock::now();
    double wait = batch.timeoutSeconds;
    for (MapRun& run : batch.maps) {
        if (run.resultFd < 0) continue;
        const double left = secondsLeft(batch, run, now);
        if (left <= 0.0) {
            run.timedOut = true;
            kill(-run.child, SIGKILL);
            finishChild(batch, run);
            return;
        }
        wait = std::min(wait, left);
        watched.push_back({run.resultFd, POLLIN, 0});
        runs.push_back(&run);
    }
    const int timeout = static_cast<int>(wait * 1000.0) + 1;
    if (poll(watched.data(), watched.size(), timeout) <= 0) return;
    for (std::size_t i = 0; i < watched.size(); ++i) {
        if (watched[i].revents == 0) continue;
        if (readResult(*runs[i])) finishChild(batch, *runs[i]);
    }
}

// Ends every running child and what it started, and removes the work folders of
// every map not yet in place; the maps in place and their aggregate rows stay.
void stopBatch(Batch& batch) {
    for (MapRun& run : batch.maps) {
        if (run.resultFd < 0) continue;
        kill(-run.child, SIGKILL);
        while (waitpid(run.child, nullptr, 0) < 0 && errno == EINTR) {
        }
        close(run.resultFd);
        run.resultFd = -1;
    }
    for (std::size_t i = batch.nextToPlace; i < batch.maps.size(); ++i) {
        removeWorkFolder(workFolderFor(batch.outputFolder, static_cast<int>(i)));
    }
}

bool openAggregate(Batch& batch) {
    if (!batch.outputs.count("writeCSVaggr")) return true;
    const std::string path = (std::filesystem::path(batch.outputFolder) / kAggregateFileName).string();
    batch.aggregate.open(path, std::ios::binary | std::ios::trunc);
    batch.aggregate << csvRecord(aggregateHeader());
    batch.aggregate.flush();
    if (batch.aggregate) return true;
    std::fprintf(stderr, "mapvane: cannot write the aggregate file %s\n", path.c_str());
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
        std::fprintf(stderr,
                     "mapvane: no to-analyze.txt in the working directory: name the maps or "
                     "folders to analyse after --batch, or list them in that file\n");
        refused = true;
        return {};
    }
    return collectBatchMaps(configuredBatchEntries());
}

// Without the drawing side the render options cannot be met: said once, then the
// batch goes on with the others.
void dropPicturesWhenNotBuilt(std::set<std::string>& outputs, const PictureWriter& writePictures) {
    if (writePictures) return;
    bool dropped = false;
    for (auto option = outputs.begin(); option != outputs.end();) {
        if (option->rfind("render", 0) == 0) {
            option = outputs.erase(option);
            dropped = true;
        } else {
            ++option;
        }
    }
    if (dropped) logWarning("This program was built without its drawing side: no pictures are written.\n");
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

int runBatch(const BatchRequest& request, const PictureWriter& writePictures) {
    bool refused = false;
    const std::vector<std::string> paths = batchMaps(request, refused);
    if (refused) return 1;
    Batch batch;
    batch.outputFolder = batchOutputFolder();
    batch.outputs = batchOutputOptions();
    dropPicturesWhenNotBuilt(batch.outputs, writePictures);
    batch.writePictures = &writePictures;
    batch.timeoutSeconds = request.timeoutSeconds;
    std::string reason;
    if (!prepareOutputFolder(batch.outputFolder, reason)) {
        std::fprintf(stderr, "mapvane: cannot write to the output folder %s: %s\n",
                     batch.outputFolder.c_str(), reason.c_str());
        return 1;
    }
    if (paths.empty()) {
        std::fprintf(stderr, "mapvane: no maps to analyse\n");
        return 1;
    }
    if (!openAggregate(batch)) return 1;
    batch.maps.resize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) batch.maps[i].path = paths[i];
    const int jobs = request.jobs > 0 ? request.jobs : defaultJobs();
    const Clock::time_point start = Clock::now();
    const std::vector<std::size_t> order = startingOrder(batch.maps);
    std::size_t next = 0;
    catchStopSignals();
    while (batch.finishedCount < static_cast<int>(batch.maps.size())) {
        if (stopRequested) {
            stopBatch(batch);
            std::fprintf(stderr, "mapvane: the batch was stopped after %d of %zu maps\n",
                         batch.finishedCount, batch.maps.size());
            return 1;
        }
        while (batch.running < jobs && next < order.size()) startChild(batch, order[next++]);
        waitForChildren(batch);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const int failed = static_cast<int>(batch.maps.size()) - batch.analysedCount;
    logInfo("Batch done: %d of %zu maps analysed, %d failed, %.2f s; outputs in %s\n",
            batch.analysedCount, batch.maps.size(), failed, seconds, batch.outputFolder.c_str());
    return failed == 0 ? 0 : 1;
}
