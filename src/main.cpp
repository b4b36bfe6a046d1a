// Entry: the window program, the headless analysis of one map file, or the batch.
// Built twice: as mapvane, without the drawing side, which hands the window over to
// the drawing program and has it draw the batch's pictures (job/drawing_program.h);
// and as that program, mapvane-window (MAPVANE_HAS_VIEWER), which does it all and
// is also the batch's worker program.
#include <cstdio>
#include <memory>
#include <string>

#include "config/configuration.h"
#include "job/analysis_job.h"
#include "job/analysis_report.h"
#include "job/batch_run.h"
#include "job/command_line.h"
#include "job/drawing_program.h"
#include "model/log.h"
#ifdef MAPVANE_HAS_VIEWER
#include "analysis/summary_figures.h"
#include "drawing/render_pictures.h"
#include "model/analysis_results.h"
#include "viewer/window_program.h"
#endif

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

int printUsage(const std::string& error) {
    if (!error.empty()) std::fprintf(stderr, "mapvane: %s\n", error.c_str());
    std::fputs(kUsageText, stderr);
    return 2;
}

int runAnalysis(const CommandLine& command) {
    setInfoOnStandardError(true);  // standard output holds the report alone
    startUpAnalysis();
    const int status =
        runHeadlessAnalysis(command.mapPath.c_str(), command.layersDirectory, command.jsonPath,
                            command.check ? HeadlessText::Check : HeadlessText::Report);
    shutDownAnalysis();
    return status;
}

// The batch's workers draw the pictures headless, when the drawing side is built,
// from their own results of the map; the summary with the window's default views.
PictureWriter pictureWriter() {
    PictureWriter writePictures;
#ifdef MAPVANE_HAS_VIEWER
    // Opened in each worker on its first pictures and kept for its later maps.
    const auto session = std::make_shared<PictureSession>();
    writePictures = [session](AnalysisResults& results, const std::set<std::string>& outputs,
                              int folder, std::string& reason) {
        const ViewState defaultViews;
        const MapSummary summary = summaryOf(results);
        const ResultScene scene{defaultViews, summary, results};
        return writeRenderPictures(*session, *results.currentMap, scene, outputs, folder, reason);
    };
#endif
    return writePictures;
}

int runBatchCommand(const CommandLine& command) {
    startUpAnalysis();
    std::string pictureWorkerProgram;
#ifdef MAPVANE_DRAWING_PROGRAM_BUILT
    pictureWorkerProgram = drawingProgramPath();
#endif
    return runBatch(BatchRequest{command.batchEntries, command.batchJobs,
                                 command.batchTimeoutSeconds, startUpSettings()},
                    pictureWriter(), pictureWorkerProgram);
}

// The window, in the drawing program; mapvane hands over to it.
int runWindow(const CommandLine& command, char** argv) {
#ifdef MAPVANE_HAS_VIEWER
    (void)argv;
    startUpAnalysis();
    return runWindowProgram(command.mapPath.empty() ? nullptr : command.mapPath.c_str());
#elif defined(MAPVANE_DRAWING_PROGRAM_BUILT)
    (void)command;
    std::fprintf(stderr, "mapvane: %s\n", handOverToDrawingProgram(argv).c_str());
    return 1;
#else
    (void)argv;
    return printUsage(command.error);
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef MAPVANE_HAS_VIEWER
    if (argc > 1 && std::string(argv[1]) == kBatchWorkerOption)
        return runBatchWorkerProgram(argc, argv, pictureWriter());
#endif
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.mode == RunMode::Help) return std::fputs(kHelpText, stdout) < 0 ? 1 : 0;
    if (command.mode == RunMode::Version) {
        return std::fputs(versionText().c_str(), stdout) < 0 ? 1 : 0;
    }
    if (command.mode == RunMode::Analyze) return runAnalysis(command);
    if (command.mode == RunMode::Batch) return runBatchCommand(command);
    if (command.mode == RunMode::Window) return runWindow(command, argv);
    return printUsage(command.error);
}
