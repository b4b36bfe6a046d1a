// The maps of a batch, analysed in worker processes apart from the batch: the
// analysis keeps process-wide state, and a fatal condition ends the process it
// happens in, so one bad map cannot take the batch with it. A worker analyses the
// maps it is sent one after another (its drawing context made once); one that dies
// loses only the map it was analysing, and the batch starts another in its place.
//
// For each map the worker writes its outputs into a work folder, its log (the report
// with every warning) into report.txt there, and its result as netstrings on its
// socket; the parent names the map's folder and moves the files into place.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "job/batch_folder.h"

namespace mapvane_internal {

struct AnalysisResults;

// Draws the render pictures the options ask for into the folder open at the
// descriptor from the child's own results of the map (resultsOf; the store stays
// empty); false with the reason. The window program's drawing side provides it;
// null when the program was built without it.
using PictureWriter =
    std::function<bool(AnalysisResults& results, const std::set<std::string>& outputs, int folder,
                       std::string& reason)>;

constexpr const char* kChildReportFileName = "report.txt";

// What the child says about its map on the pipe.
struct ChildResult {
    bool analysed = false;                      // the map was analysed and its outputs written
    std::string reason;                         // why not, when not
    std::string mapName;                        // empty when the map did not load
    std::string fileSafeName;                   // its file-safe name, before the batch numbers it
    std::vector<std::string> aggregateFigures;  // aggregateFigures() of the map
};

// The result as netstrings, its fields in order: raw bytes, so a map's name reaches
// the parent as the archive has it.
std::string childResultText(const ChildResult& result);
// False unless the text is one whole result (not so when the child died writing it).
bool parseChildResult(const std::string& text, ChildResult& result);

// A request to a worker: analyse the map at this place of the batch's list, found
// at this path; as netstrings.
std::string mapRequestText(std::size_t mapIndex, const std::string& mapPath);

// A worker's answer, framed as one netstring around childResultText so that the
// parent knows when it is whole.
std::string workerAnswerText(const ChildResult& result);
// Takes one whole answer off the front of `received`: 1 taken (result filled),
// 0 not whole yet, -1 garbled (the worker is not to be trusted further).
int takeWorkerAnswer(std::string& received, ChildResult& result);

// Runs in a worker: answers each request read from `socket` with the map's result
// (analyseMapInWorker, in the map's work folder workFolderName(index)) until the
// socket ends. Between maps its standard streams point at /dev/null, so that
// nothing is written into a report already handed over. Answers the exit status.
int serveBatchMaps(const OpenFolder& outputFolder, const std::set<std::string>& outputs,
                   const PictureWriter& writePictures, int socket);

// A worker can also be a program of its own, started by the batch
// (spawnDuplexChild, its socket and the output folder on the descriptors that
// names): the program with the drawing side, which the batch without pictures does
// without. Its command line is PROGRAM kBatchWorkerOption FOLDER-PATH OUTPUT...; it
// reads the settings of the working directory, as the batch did, without a word.
constexpr char kBatchWorkerOption[] = "--batch-worker";
// Set for the worker program to the process id of the batch.
constexpr char kBatchParentVariable[] = "MAPVANE_BATCH_PARENT";

std::vector<std::string> workerProgramArguments(const std::string& program,
                                                const OpenFolder& outputFolder,
                                                const std::set<std::string>& outputs);

// The worker program's main: dies with the batch (and ends at once when the batch
// is gone already), then serves maps. Answers the exit status.
int runBatchWorkerProgram(int argc, char** argv, const PictureWriter& writePictures);

// Analyses one map as the worker does and writes its result into the work folder
// workName of the output folder (made here afresh, reached through the output
// folder's descriptor); its report goes to report.txt there while it runs.
ChildResult analyseMapInWorker(const std::string& mapPath, const OpenFolder& outputFolder,
                               const std::string& workName, const std::set<std::string>& outputs,
                               const PictureWriter& writePictures);

}  // namespace mapvane_internal
