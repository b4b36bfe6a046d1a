/*
 * Holds the worker's side of a batch and the message format it shares with the parent. The serving
 * loop reads an index and a path from the socket, analyses that map in its own work folder and
 * sends back one netstring that wraps the result's own netstrings. The parent builds requests and
 * takes answers from a buffer that fills as bytes arrive. Order matters around the log: the
 * standard streams go to the map's report before the analysis prints, are flushed and checked
 * after it, and leave the report before the answer is sent.
 */
#include "job/batch_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "analysis/path_queries.h"
#include "config/configuration.h"
#include "config/output_options.h"
#include "job/analyse_map.h"
#include "job/analysis_json.h"
#include "job/analysis_report.h"
#include "job/check_tables.h"
#include "job/map_grids.h"
#include "job/map_tables.h"
#include "job/structure_tables.h"
#include "loading/child_process.h"
#include "model/analysis_results.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

constexpr const char* kJsonFileName = "figures.json";

bool wanted(const std::set<std::string>& outputs, const char* option) {
    return outputs.count(option) != 0;
}

// The child's standard output and error go to the report file of its work folder.
bool sendLogTo(int folder) {
    // Text still buffered belongs to where the streams pointed until now; without the flush it
    // would turn up in the new report.
    std::fflush(stdout);
    std::fflush(stderr);
    const int file = openat(folder, kChildReportFileName,
                            O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) return false;
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    close(file);
    return true;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The work folder is fresh: its files replace nothing and need no flush to the disk.
FileTarget workFile(int folder, const char* name) { return FileTarget{folder, name, false}; }

// Stops at the first output that fails, so a later one cannot replace its reason. Files written
// before that stay in the work folder.
bool writeFileOutputs(const MapFigures& figures, const std::set<std::string>& outputs, int folder,
                      std::string& reason) {
    if (wanted(outputs, kWriteCsvPerMap)) {
        for (const CsvTable& table : mapCsvTables(figures)) {
            if (!writeCsvTable(table, folder, reason)) return false;
        }
        for (const CsvTable& table : structureCsvTables(figures)) {
            if (!writeCsvTable(table, folder, reason)) return false;
        }
    }
    if (wanted(outputs, kWriteJsonPerMap) &&
        !writeAnalysisJson(figures, workFile(folder, kJsonFileName), reason)) {
        return false;
    }
    if (wanted(outputs, kWriteChecksCsv) && !writeCsvTable(checksCsvTable(figures), folder, reason))
        return false;
    return true;
}

// Netstrings ("5:hello,"): any bytes, so the map's name comes through unchanged.
void appendNetstring(std::string& text, const std::string& field) {
    text += std::to_string(field.size()) + ":" + field + ",";
}

// Reads the field starting at `at` and moves `at` past its comma, but only on success. In
// "2:ab,0:," from 0 the colon is at 1 and the length is 2, so the comma must be at 4 and `at`
// becomes 5. An empty field is "0:,".
bool readNetstring(const std::string& text, std::size_t& at, std::string& field) {
    const std::size_t colon = text.find(':', at);
    // At most nine digits, so the conversion below cannot overflow.
    if (colon == std::string::npos || colon == at || colon - at > 9) return false;
    const std::string digits = text.substr(at, colon - at);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const std::size_t length = std::stoul(digits);
    if (colon + 1 + length >= text.size() || text[colon + 1 + length] != ',') return false;
    field = text.substr(colon + 1, length);
    at = colon + 2 + length;
    return true;
}

// The log went to the report file through the standard streams: a write that
// failed there (a full disk) left the report incomplete, and so the map's outputs.
bool reportWritten(std::string& reason) {
    // Cleared so that an error left over from earlier work is not taken for a failure of these
    // flushes.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && std::fflush(stderr) == 0;
    int error = errno;
    // The flush can succeed although an earlier write of the same stream failed; ferror still
    // remembers that one.
    if (flushed && !std::ferror(stdout) && !std::ferror(stderr)) return true;
    reason = std::string("could not write ") + kChildReportFileName;
    // A write that failed inside the stream left no reason behind; one more byte
    // (an end of line, harmless in a report already cut short) tells it.
    if (error == 0 && write(STDOUT_FILENO, "\n", 1) < 0) error = errno;
    if (error != 0) reason += std::string(": ") + std::strerror(error);
    return false;
}

bool anyPictureWanted(const std::set<std::string>& outputs) {
    for (const std::string& option : outputs) {
        if (isPictureOption(option)) return true;
    }
    return false;
}

// `analysed` turns true only at the very end, so each early return reports a failure. The names
// are filled in before any output is written, so a map that loaded but whose outputs failed still
// carries them.
ChildResult analyse(const std::string& mapPath, int folder, const std::set<std::string>& outputs,
                    const PictureWriter& writePictures) {
    ChildResult result;
    AnalysedMap analysed = analyseWithSettings(
        mapPath, startUpSettings(),
        wanted(outputs, kWriteJsonPerMap) ? FileDigest::Take : FileDigest::Skip);
    const MapAnalysis* map = analysed.map.get();
    if (!map) {
        result.reason = analysed.failureReason;
        return result;
    }
    result.mapName = map->mapName;
    result.fileSafeName = map->fileSafeName;
    const MapFigures& figures = map->figures;
    printLoadReport(figures);
    printAnalysisReport(figures);
    if (!writeFileOutputs(figures, outputs, folder, result.reason)) return result;
    if (wanted(outputs, kWriteGridsPerMap) &&
        !writeGridsFile(*map, workFile(folder, kGridsFileName), result.reason)) {
        return result;
    }
    // Taken before the pictures, because the move below gives away the ownership that keeps `map`
    // and `figures` valid. Neither may be used after it.
    result.aggregateFigures = aggregateFigures(figures);
    if (writePictures && anyPictureWanted(outputs)) {
        AnalysisResults results = resultsOf(std::move(analysed.map));
        if (!writePictures(results, outputs, folder, result.reason)) return result;
    }
    result.analysed = true;
    return result;
}

}  // namespace

// The number of figures goes ahead of them so that the reader knows how many fields follow. An
// analysed map with empty strings and no figures gives "1:1,0:,0:,0:,1:0,".
std::string childResultText(const ChildResult& result) {
    std::string text;
    appendNetstring(text, result.analysed ? "1" : "0");
    appendNetstring(text, result.reason);
    appendNetstring(text, result.mapName);
    appendNetstring(text, result.fileSafeName);
    appendNetstring(text, std::to_string(result.aggregateFigures.size()));
    for (const std::string& field : result.aggregateFigures) appendNetstring(text, field);
    return text;
}

// Fills `result` as it reads, so after false it may hold part of an answer and should not be used.
// The count is limited to four digits, which keeps garbled input from asking for more than 9999
// fields.
bool parseChildResult(const std::string& text, ChildResult& result) {
    std::size_t at = 0;
    std::string analysed;
    std::string count;
    if (!readNetstring(text, at, analysed) || !readNetstring(text, at, result.reason) ||
        !readNetstring(text, at, result.mapName) || !readNetstring(text, at, result.fileSafeName) ||
        !readNetstring(text, at, count) || count.empty() || count.size() > 4 ||
        count.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    result.analysed = analysed == "1";
    result.aggregateFigures.assign(std::stoul(count), "");
    for (std::string& field : result.aggregateFigures) {
        if (!readNetstring(text, at, field)) return false;
    }
    // Bytes left over after the last figure mean the text is not one whole result.
    return at == text.size();
}

namespace {

// The standard streams away from the report of the map just done.
void sendLogNowhere() {
    // Flushed while the streams still point at the report, so the last lines reach the map they
    // belong to.
    std::fflush(stdout);
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
}

// A netstring read a byte at a time up to its end, so that nothing of the next
// request is taken early. False at the socket's end or on garbage.
bool readRequestField(int socket, std::string& field) {
    std::string digits;
    char byte = 0;
    for (;;) {
        const ssize_t got = read(socket, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        if (byte == ':') break;
        // Tested before the digit is added, so six digits pass and a seventh is refused. That
        // bounds the buffer allocated below.
        if (byte < '0' || byte > '9' || digits.size() > 5) return false;
        digits += byte;
    }
    if (digits.empty()) return false;
    // One byte longer than the field, so that the closing comma is read along with it: for "2:ab,"
    // three bytes are read, then the comma is checked and dropped.
    field.assign(std::stoul(digits) + 1, '\0');
    std::size_t done = 0;
    while (done < field.size()) {
        const ssize_t got = read(socket, &field[done], field.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    if (field.back() != ',') return false;
    field.pop_back();
    return true;
}

// A request: the map's place in the batch and its path.
bool readMapRequest(int socket, std::size_t& mapIndex, std::string& mapPath) {
    std::string index;
    if (!readRequestField(socket, index) || !readRequestField(socket, mapPath)) return false;
    // Nine digits at most also keep the index within an int, which serveBatchMaps converts it to.
    if (index.empty() || index.size() > 9 ||
        index.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    mapIndex = std::stoul(index);
    return true;
}

}  // namespace

std::string mapRequestText(std::size_t mapIndex, const std::string& mapPath) {
    std::string text;
    appendNetstring(text, std::to_string(mapIndex));
    appendNetstring(text, mapPath);
    return text;
}

// The outer length covers the whole inner text, commas included. The 17-byte result
// "1:1,0:,0:,0:,1:0," is sent as "17:1:1,0:,0:,0:,1:0,,".
std::string workerAnswerText(const ChildResult& result) {
    std::string text;
    appendNetstring(text, childResultText(result));
    return text;
}

// Meant to be called again as bytes arrive: on 0 the buffer is left alone to grow. On -1 it is
// left as it was too, though `result` may be partly filled.
int takeWorkerAnswer(std::string& received, ChildResult& result) {
    const std::size_t colon = received.find(':');
    // Nine digits and a colon make ten bytes, so a longer buffer without a colon cannot be the
    // start of an answer.
    if (colon == std::string::npos) return received.size() > 10 ? -1 : 0;
    // A length so far: the answer is whole once its end is in.
    if (colon == 0 || colon > 9 || received.find_first_not_of("0123456789") != colon) {
        return -1;
    }
    const std::size_t length = std::stoul(received.substr(0, colon));
    // The digits, the colon, the text and the comma: with the colon at 2 and a length of 17, the
    // answer is whole at 21 bytes.
    if (received.size() < colon + 2 + length) return 0;
    std::size_t at = 0;
    std::string inner;
    if (!readNetstring(received, at, inner) || !parseChildResult(inner, result)) return -1;
    // Bytes after the comma are the start of the next answer and stay in the buffer.
    received.erase(0, at);
    return 1;
}

// When the work folder cannot be made, neither branch below runs and the reason set by
// makeWorkFolder is what goes back.
ChildResult analyseMapInWorker(const std::string& mapPath, const OpenFolder& outputFolder,
                               const std::string& workName, const std::set<std::string>& outputs,
                               const PictureWriter& writePictures) {
    ChildResult result;
    const int folder = makeWorkFolder(outputFolder, workName, result.reason);
    if (folder >= 0 && !sendLogTo(folder)) {
        result.reason =
            std::string("could not write ") + kChildReportFileName + ": " + std::strerror(errno);
    } else if (folder >= 0) {
        result = analyse(mapPath, folder, outputs, writePictures);
        std::string reason;
        // The report is checked even when the analysis failed, but its error only overrides a
        // success; otherwise the analysis's own reason stands.
        if (!reportWritten(reason) && result.analysed) {
            result.analysed = false;
            result.reason = reason;
        }
    }
    if (folder >= 0) close(folder);
    // Done before the answer goes out, since the parent may move the report as soon as it has that
    // answer.
    sendLogNowhere();
    return result;
}

// A closed socket and a malformed request both end the loop with 0; only an answer that could not
// be sent gives 1.
int serveBatchMaps(const OpenFolder& outputFolder, const std::set<std::string>& outputs,
                   const PictureWriter& writePictures, int socket) {
    std::size_t index = 0;
    std::string path;
    while (readMapRequest(socket, index, path)) {
        const ChildResult result = analyseMapInWorker(
            path, outputFolder, workFolderName(static_cast<int>(index)), outputs, writePictures);
        if (!writeAll(socket, workerAnswerText(result))) return 1;
    }
    return 0;
}

std::vector<std::string> workerProgramArguments(const std::string& program,
                                                const OpenFolder& outputFolder,
                                                const std::set<std::string>& outputs) {
    // runBatchWorkerProgram reads these by position: the folder path at 2 and the outputs from 3
    // on.
    std::vector<std::string> arguments{program, kBatchWorkerOption, outputFolder.path};
    arguments.insert(arguments.end(), outputs.begin(), outputs.end());
    return arguments;
}

int runBatchWorkerProgram(int argc, char** argv, const PictureWriter& writePictures) {
    // It would otherwise outlive a batch killed meanwhile, blocked on its socket.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Checked after the death signal is set: a batch that died before that call sends no signal,
    // but the parent process id then no longer matches.
    const char* parent = std::getenv(kBatchParentVariable);
    if (parent == nullptr || std::to_string(getppid()) != parent) return 1;
    // The program, the option and the folder path are required; a list of outputs may be missing
    // and gives an empty set.
    if (argc < 3) return 2;
    // The batch said what reading the settings says; here it would only go into a
    // map's report.
    sendLogNowhere();
    startUpSettings();
    // The folder is already open on the inherited descriptor; the path goes along as its name.
    const OpenFolder outputFolder{kChildKeptFd, argv[2]};
    const std::set<std::string> outputs(argv + 3, argv + argc);
    return serveBatchMaps(outputFolder, outputs, writePictures, kChildSocketFd);
}

}  // namespace mapvane_internal
