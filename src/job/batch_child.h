// One map of a batch, analysed in a child process of its own: the analysis keeps
// process-wide state, and a fatal condition ends the process it happens in, so one
// bad map cannot take the batch or another map with it.
//
// The child writes its outputs into a work folder, its log (the report with every
// warning) into report.txt there, and its result as netstrings on a pipe; the
// parent names the map's folder and moves the files into place.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "job/batch_folder.h"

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

// Runs in the child: analyses the map, writes the outputs into the work folder
// workName of the output folder (made here afresh, reached through the output
// folder's descriptor), and writes its result (childResultText) to resultFd.
// Answers the exit status.
int analyseMapInChild(const std::string& mapPath, const OpenFolder& outputFolder,
                      const std::string& workName, const std::set<std::string>& outputs,
                      const PictureWriter& writePictures, int resultFd);
