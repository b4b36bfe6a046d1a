// The batch: every map of to-analyze.txt (or of the command line) analysed in a
// child process of its own, at most `jobs` at once, each within a time limit. A
// progress line per map as it finishes, the aggregate file in the batch's order,
// a closing line with the counts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "job/batch_child.h"

namespace mapvane_internal {

struct BatchRequest {
    std::vector<std::string> entries;  // command-line maps and folders; empty: to-analyze.txt
    int jobs = 0;                      // 0: one per core
    double timeoutSeconds = 60.0;
    // Where the batch writes and what (output.txt's folder and options); null: those
    // of startUpSettings(). The maps are analysed with startUpSettings() either way.
    std::shared_ptr<const Configuration> outputSettings;
};

// The whole batch, with the settings already read. When pictures are wanted and
// pictureWorkerProgram names a program (one with the drawing side, for a program
// that has none, in its batch-worker mode: batch_child.h), the workers are that
// program; else they are forks of this process, drawing with writePictures. 0 when every map was
// analysed, 1 otherwise (also when there was nothing to analyse, or the output folder cannot be
// written, which stops the batch before any map runs).
int runBatch(const BatchRequest& request, const PictureWriter& writePictures,
             const std::string& pictureWorkerProgram = "");

// "[3/40] Ley Lines AIE  ok  0.12 s", or with "failed: <reason>" in place of "ok".
// Control characters of the name (it comes from the archive) show as "?".
std::string progressLine(int finished, int total, const std::string& name, bool analysed,
                         const std::string& reason, double seconds);

}  // namespace mapvane_internal
