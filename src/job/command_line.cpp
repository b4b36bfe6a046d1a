#include "job/command_line.h"

#include <getopt.h>

#include <vector>

const char kUsageText[] =
    "usage: mapvane [MAPFILE]            open the window (with MAPFILE loaded)\n"
    "       mapvane --analyze MAPFILE    analyse MAPFILE and print the report\n"
    "         --layers DIR               also write the seven layers as PNG pictures in DIR\n";

namespace {

// getopt_long's answers for the long options; short options are none so far.
enum OptionCode : int { kAnalyze = 1000, kLayers };

const option kLongOptions[] = {
    {"analyze", required_argument, nullptr, kAnalyze},
    {"layers", required_argument, nullptr, kLayers},
    {nullptr, 0, nullptr, 0},
};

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
    while ((code = getopt_long(argc, argv, ":", kLongOptions, nullptr)) != -1) {
        switch (code) {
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
                return refused("unknown option " + optionText(argv, optopt));
        }
    }
    return withOperands(command, analyze, std::vector<std::string>(argv + optind, argv + argc));
}
