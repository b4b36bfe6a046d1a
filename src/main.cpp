// Entry: the window program, or the headless analysis of one map file.
#include <cstdio>

#include "job/analysis_job.h"
#include "job/analysis_report.h"
#include "job/command_line.h"
#ifdef MAPVANE_HAS_VIEWER
#include "viewer/window_program.h"
#endif

namespace {

int printUsage(const std::string& error) {
    if (!error.empty()) std::fprintf(stderr, "mapvane: %s\n", error.c_str());
    std::fputs(kUsageText, stderr);
    return 2;
}

int runAnalysis(const CommandLine& command) {
    startUpAnalysis();
    const int status = runHeadlessAnalysis(command.mapPath.c_str(), command.layersDirectory);
    shutDownAnalysis();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine command = parseCommandLine(argc, argv);
    if (command.mode == RunMode::Help) return std::fputs(kHelpText, stdout) < 0 ? 1 : 0;
    if (command.mode == RunMode::Version) {
        return std::fputs(versionText().c_str(), stdout) < 0 ? 1 : 0;
    }
    if (command.mode == RunMode::Analyze) return runAnalysis(command);
#ifdef MAPVANE_HAS_VIEWER
    if (command.mode == RunMode::Window) {
        startUpAnalysis();
        return runWindowProgram(command.mapPath.empty() ? nullptr : command.mapPath.c_str());
    }
#endif
    return printUsage(command.error);
}
