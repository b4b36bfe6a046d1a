// The program's command line, parsed in one place into a plain record. The entry
// acts on the record; nothing else looks at argv.
//
//   mapvane [MAPFILE]                          the window, with MAPFILE loaded
//   mapvane --analyze MAPFILE [--layers DIR]   the headless report, and the layer pictures
#pragma once

#include <string>

enum class RunMode {
    Window,   // open the window
    Analyze,  // analyse one map without a window and print the report
    Usage,    // the arguments were refused: show `error` and the usage text
};

struct CommandLine {
    RunMode mode = RunMode::Window;
    std::string mapPath;          // the map to load or analyse; empty when none was given
    std::string layersDirectory;  // where to write the layer pictures; empty: none
    std::string error;            // why the arguments were refused; empty otherwise
};

// The usage text, one form per line, ending in a newline.
extern const char kUsageText[];

// Reads the options with getopt_long (which may reorder argv) and the operands after them.
CommandLine parseCommandLine(int argc, char** argv);
