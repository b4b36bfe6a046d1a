// The program's command line, parsed in one place into a plain record. The entry
// acts on the record; nothing else looks at argv.
//
//   mapvane [MAPFILE]                          the window, with MAPFILE loaded
//   mapvane --analyze MAPFILE [--layers DIR]   the headless report, and the layer pictures
//           [--json OUT]                       and the figures as JSON ("-": standard output)
//   mapvane --check MAPFILE [--layers DIR]     the map maker's check instead of the report,
//           [--json OUT]                       the JSON with the check's verdicts
//   mapvane --batch [-j N] [--timeout S] [MAP-OR-FOLDER...]
//                                              every map of to-analyze.txt (or of the
//                                              operands), each in a child process
//   mapvane --help | -h                        the help text
//   mapvane --version                          the program's name and version
#pragma once

#include <string>
#include <vector>

namespace mapvane_internal {

enum class RunMode {
    Window,   // open the window
    Analyze,  // analyse one map without a window and print the report
    Batch,    // analyse many maps, each in a child process, and write the outputs
    Usage,    // the arguments were refused: show `error` and the usage text
    Help,     // print the help text and end
    Version,  // print the name and version and end
};

struct CommandLine {
    RunMode mode = RunMode::Window;
    std::string mapPath;                    // the map to load or analyse; empty when none was given
    std::string layersDirectory;            // where to write the layer pictures; empty: none
    std::string jsonPath;                   // where --analyze writes its JSON; "-" standard output
    bool check = false;                     // --check: mode Analyze, printing the map check
    std::vector<std::string> batchEntries;  // maps and folders of --batch; empty: to-analyze.txt
    int batchJobs = 0;                      // -j: children at once; 0: one per core
    double batchTimeoutSeconds = 60.0;      // --timeout: a child's time limit
    std::string error;                      // why the arguments were refused; empty otherwise
};

// The usage text, one form per line, ending in a newline.
extern const char kUsageText[];
// The help text: the usage text, what the program does, every option, where the
// settings and shipped files are read from, and the exit statuses.
extern const char kHelpText[];
// "mapvane", the version and the commit built from, with a newline: "mapvane 0.1
// (commit 724de16abcde)", "(commit 724de16abcde, with local changes)" or "(commit
// unknown)" for a source tree without git.
std::string versionText();

// Reads the options with getopt_long (which may reorder argv) and the operands after them.
CommandLine parseCommandLine(int argc, char** argv);

}  // namespace mapvane_internal
