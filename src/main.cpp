// Entry: the window program, the headless analysis of one map file, or the batch.
#include <cstdio>
#include <memory>

#include "config/configuration.h"
#include "job/analysis_job.h"
#include "job/analysis_report.h"
#include "job/batch_run.h"
#include "job/command_line.h"
#include "model/log.h"
#ifdef MAPVANE_HAS_VIEWER
#include "analysis/summary_figures.h"
#include "drawing/render_pictures.h"
#include "model/analysis_results.h"
#include "viewer/window_program.h"
#endif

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
        runHeadlessAnalysis(command.mapPath.c_str(), command.layersDirectory, command.jsonPath);
    shutDownAnalysis();
    return status;
}

// The batch's children draw the pictures headless, when the drawing side is built,
// from their own results of the map; the summary with the window's default views.
int runBatchCommand(const CommandLine& command) {
    startUpAnalysis();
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
    return runBatch(BatchRequest{command.batchEntries, command.batchJobs,
                                 command.batchTimeoutSeconds, startUpSettings()},
                    writePictures);
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.mode == RunMode::Help) return std::fputs(kHelpText, stdout) < 0 ? 1 : 0;
    if (command.mode == RunMode::Version) {
        return std::fputs(versionText().c_str(), stdout) < 0 ? 1 : 0;
    }
    if (command.mode == RunMode::Analyze) return runAnalysis(command);
    if (command.mode == RunMode::Batch) return runBatchCommand(command);
#ifdef MAPVANE_HAS_VIEWER
    if (command.mode == RunMode::Window) {
        startUpAnalysis();
        return runWindowProgram(command.mapPath.empty() ? nullptr : command.mapPath.c_str());
    }
#endif
    return printUsage(command.error);
}
