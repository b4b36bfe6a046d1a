#include "job/command_line.h"

#include <getopt.h>

#include <vector>

#ifndef MAPVANE_VERSION
#define MAPVANE_VERSION "unknown"
#endif

#define MAPVANE_USAGE                                                                 \
    "usage: mapvane [MAPFILE]            open the window (with MAPFILE loaded)\n"     \
    "       mapvane --analyze MAPFILE    analyse MAPFILE and print the report\n"      \
    "         --layers DIR               also write the seven layers as PNG pictures in DIR\n"

const char kUsageText[] = MAPVANE_USAGE;

const char kHelpText[] =
    MAPVANE_USAGE
    "\n"
    "Shows a StarCraft II map's passability, bases, main chokes, openness and rush\n"
    "distances. Without --analyze it opens the window: drop a map on it, open one\n"
    "with Ctrl+O, or name one as MAPFILE. A map is a .SC2Map or .s2ma file, in any\n"
    "letter case.\n"
    "\n"
    "Options:\n"
    "  --analyze MAPFILE   analyse MAPFILE without a window and print the report\n"
    "  --layers DIR        with --analyze: also write the seven passability layers\n"
    "                      as PNG pictures into DIR (made when missing)\n"
    "  -h, --help          print this help and exit\n"
    "      --version       print the version and exit\n"
    "\n"
    "Files: the settings files constants.txt, colors.txt, locales.txt, output.txt,\n"
    "to-analyze.txt and footprints.txt are read from the working directory. When it\n"
    "lacks footprints.txt or the pictures img/0.png and img/1.png, they are read from\n"
    "$MAPVANE_DATA, else from ../share/mapvane beside the program's bin/ folder, else\n"
    "from the data/ folder of the source tree the program was built from.\n"
    "\n"
    "Exit status: 0 done; 1 the map could not be analysed or its pictures written;\n"
    "2 the command line was refused.\n";

std::string versionText() { return std::string("mapvane ") + MAPVANE_VERSION + "\n"; }

namespace {

// getopt_long's answers for the long options; the short ones answer with their letter.
enum OptionCode : int { kAnalyze = 1000, kLayers, kVersion };

const option kLongOptions[] = {
    {"analyze", required_argument, nullptr, kAnalyze},
    {"layers", required_argument, nullptr, kLayers},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// Help and version end the parse: whatever else was given, they are all the user gets.
CommandLine only(RunMode mode) {
    CommandLine command;
    command.mode = mode;
    return command;
}

CommandLine refused(const std::string& why) {
    CommandLine command;
    command.mode = RunMode::Usage;
    command.error = why;
    return command;
}

// The text of a refused option: its name, or what the user typed.
std::string optionText(char** argv, int code) {
    if (code == kAnalyze) return "--analyze";
    if (code == kLayers) return "--layers";
    if (code == kVersion) return "--version";
    if (code > 0 && code < 256) return std::string("-") + static_cast<char>(code);
    return argv[optind - 1];
}

// Checks the options read against the operands that followed them.
CommandLine withOperands(CommandLine command, bool analyze,
                         const std::vector<std::string>& operands) {
    if (analyze) {
        if (!operands.empty()) return refused("unexpected argument " + operands.front());
        command.mode = RunMode::Analyze;
        return command;
    }
    if (!command.layersDirectory.empty()) return refused("--layers needs --analyze");
    if (operands.size() > 1) return refused("unexpected argument " + operands[1]);
    if (!operands.empty()) command.mapPath = operands.front();
    command.mode = RunMode::Window;
    return command;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine command;
    bool analyze = false;
    opterr = 0;  // refusals are reported by the caller, with the usage text
    optind = 0;  // a full restart, so that the parser can run more than once
    int code = 0;
    while ((code = getopt_long(argc, argv, ":h", kLongOptions, nullptr)) != -1) {
        switch (code) {
            case 'h':
                return only(RunMode::Help);
            case kVersion:
                return only(RunMode::Version);
            case kAnalyze:
                if (analyze) return refused("--analyze given twice");
                analyze = true;
                command.mapPath = optarg;
                break;
            case kLayers:
                if (!command.layersDirectory.empty()) return refused("--layers given twice");
                if (*optarg == '\0') return refused("--layers needs a directory");
                command.layersDirectory = optarg;
                break;
            case ':':
                return refused(optionText(argv, optopt) + " needs an argument");
            default:
                // A known flag given a value ("--version=1") comes back with its code.
                if (optopt == kVersion || optopt == 'h') {
                    const std::string typed = argv[optind - 1];
                    return refused(typed.substr(0, typed.find('=')) + " takes no argument");
                }
                return refused("unknown option " + optionText(argv, optopt));
        }
    }
    return withOperands(command, analyze, std::vector<std::string>(argv + optind, argv + argc));
}
