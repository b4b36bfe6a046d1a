// Entry: the window program, or the headless analysis of one map file.
#include <cstdio>
#include <cstring>

#include "job/analysis_job.h"
#include "job/analysis_report.h"
#ifdef MAPVANE_HAS_VIEWER
#include "viewer/window_program.h"
#endif

namespace {

int printUsage() {
    std::fprintf(stderr,
                 "usage: mapvane [MAPFILE]            open the window (with MAPFILE loaded)\n"
                 "       mapvane --analyze MAPFILE    analyse MAPFILE and print the report\n");
    return 2;
}

bool isOption(const char* argument) { return argument[0] == '-' && argument[1] == '-'; }

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--analyze") == 0) {
        startUpAnalysis();
        const int status = runHeadlessAnalysis(argv[2]);
        shutDownAnalysis();
        return status;
    }
    if (argc > 2 || (argc == 2 && isOption(argv[1]))) return printUsage();
#ifdef MAPVANE_HAS_VIEWER
    startUpAnalysis();
    return runWindowProgram(argc == 2 ? argv[1] : nullptr);
#else
    return printUsage();
#endif
}
