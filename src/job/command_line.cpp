/*
 * Turns argv into one record, or into a refusal that carries its reason. Options are read one by
 * one, and a bad value or a repeat ends the parse at once. Whether the options fit together is
 * judged only after the last one, when the operands are known too, so `-j 2 --batch` and `--batch
 * -j 2` mean the same. The parser's position lives in getopt's globals (optind, optarg, optopt),
 * which the error texts also read, so two parses must not run at the same time.
 */
#include "job/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "build_commit.h"

namespace mapvane_internal {

#ifndef MAPVANE_VERSION
#define MAPVANE_VERSION "unknown"
#endif

// A macro and not a constant, because the help text joins it to its own string literals at compile
// time.
#define MAPVANE_USAGE                                                                            \
    "usage: mapvane [MAPFILE]            open the window (with MAPFILE loaded)\n"                \
    "       mapvane --analyze MAPFILE    analyse MAPFILE and print the report\n"                 \
    "         --layers DIR               also write the seven layers as PNG pictures in DIR\n"   \
    "         --json OUT                 also write the figures as JSON to OUT (- for stdout)\n" \
    "       mapvane --check MAPFILE      analyse MAPFILE and print the map maker's check\n"      \
    "       mapvane --batch [MAP|FOLDER...]  analyse every map of to-analyze.txt, or the\n"      \
    "                                    maps and folders given, and write the outputs\n"        \
    "         -j N                       at most N maps at once (default: one per core)\n"       \
    "         --timeout S                a map still running after S seconds fails (60)\n"

const char kUsageText[] = MAPVANE_USAGE;

const char kHelpText[] = MAPVANE_USAGE
    "       mapvane --help | --version\n"
    "\n"
    "Shows a StarCraft II map's passability, bases, main chokes, openness and rush\n"
    "distances. Without --analyze or --batch it opens the window: drop a map on it,\n"
    "open one with Ctrl+O, or name one as MAPFILE. A map is a .SC2Map or .s2ma file,\n"
    "in any letter case, or a folder whose name ends in .SC2Map holding the map's\n"
    "files (the editor's folder format).\n"
    "\n"
    "Options:\n"
    "  --analyze MAPFILE   analyse MAPFILE without a window and print the report\n"
    "  --check MAPFILE     as --analyze, but print the map maker's check: a verdict\n"
    "                      per rule with its figure, threshold and findings; with\n"
    "                      --json the JSON gains the checks\n"
    "  --layers DIR        with --analyze: also write the seven passability layers\n"
    "                      as PNG pictures into DIR (made when missing)\n"
    "  --json OUT          with --analyze: also write the figures as JSON to OUT\n"
    "  --batch             analyse many maps, each in a child process\n"
    "  -j, --jobs N        with --batch: at most N maps at once\n"
    "  --timeout S         with --batch: a map still running after S seconds fails\n"
    "  -h, --help          print this help and exit\n"
    "      --version       print the version and exit\n"
    "\n"
    "Files: the settings files constants.txt, colors.txt, locales.txt, output.txt,\n"
    "to-analyze.txt and footprints.txt are read from the working directory. When it\n"
    "lacks footprints.txt, the game's data table game-data.txt or the pictures\n"
    "img/0.png and img/1.png, they are read from\n"
    "$MAPVANE_DATA, else from ../share/mapvane beside the program's bin/ folder, else\n"
    "from the data/ folder of the source tree the program was built from.\n"
    "\n"
    "Exit status: 0 done; 1 the map could not be analysed, or its pictures, JSON or\n"
    "report written; 2 the command line was refused.\n";

std::string versionText() {
    return std::string("mapvane ") + MAPVANE_VERSION + " (commit " + MAPVANE_COMMIT + ")\n";
}

namespace {

// getopt_long's answers for the long options; -j answers 'j'.
enum OptionCode : int { kAnalyze = 1000, kLayers, kJson, kBatch, kTimeout, kVersion, kCheck };

// With a null flag pointer getopt_long returns the last field as its answer. The all-null entry
// must stay last: both getopt_long and optionText stop there.
const option kLongOptions[] = {
    {"analyze", required_argument, nullptr, kAnalyze},
    {"layers", required_argument, nullptr, kLayers},
    {"json", required_argument, nullptr, kJson},
    {"batch", no_argument, nullptr, kBatch},
    {"jobs", required_argument, nullptr, 'j'},
    {"timeout", required_argument, nullptr, kTimeout},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"check", required_argument, nullptr, kCheck},
    {nullptr, 0, nullptr, 0},
};

// Help and version end the parse: whatever else was given, they are all the user gets.
CommandLine only(RunMode mode) {
    // A fresh record drops what was read so far: `--json out --help` keeps no JSON path. A refusal
    // that comes earlier still wins, so `-j 0 --help` is refused at -j.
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
    for (const option* known = kLongOptions; known->name != nullptr; ++known) {
        // Codes from 1000 up cannot collide with a character, so they name a long option. 'j' and
        // 'h' fall through to the short form: `--jobs` without its number is reported as "-j needs
        // an argument".
        if (known->val == code && code >= 1000) return std::string("--") + known->name;
    }
    if (code > 0 && code < 256) return std::string("-") + static_cast<char>(code);
    // For an unknown long option getopt_long leaves optopt at 0 and has already stepped past the
    // word, so the word is the one just before optind.
    return argv[optind - 1];
}

// What the options said before the operands are looked at.
struct Seen {
    bool analyze = false;
    bool batch = false;
    bool jobs = false;
    bool timeout = false;
};

// A whole positive number of children, at most 1024.
bool readJobs(const char* text, int& jobs) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would refuse
    // a good number.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // `end == text` catches input without digits, and a character left at `end` catches "4x". The
    // range test comes before the cast, so the value always fits an int.
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > 1024) return false;
    jobs = static_cast<int>(value);
    return true;
}

// A positive number of seconds, fractions allowed, at most a day.
bool readSeconds(const char* text, double& seconds) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    // strtod also reads "inf" and "nan", which the finite test turns away. "0.5" and "1e3" pass;
    // "0" and "86401" do not.
    if (errno != 0 || end == text || *end != '\0' || !std::isfinite(value) || value <= 0.0 ||
        value > 86400.0) {
        return false;
    }
    seconds = value;
    return true;
}

CommandLine withBatchOperands(CommandLine command, const Seen& seen,
                              const std::vector<std::string>& operands) {
    if (seen.analyze) return refused("--batch and --analyze exclude each other");
    if (!command.layersDirectory.empty()) return refused("--layers needs --analyze");
    if (!command.jsonPath.empty()) return refused("--json needs --analyze");
    for (const std::string& operand : operands) {
        if (operand.empty()) return refused("an empty map or folder name");
    }
    // No operands leaves the list empty, which stands for to-analyze.txt.
    command.batchEntries = operands;
    command.mode = RunMode::Batch;
    return command;
}

// Checks the options read against the operands that followed them.
CommandLine withOperands(CommandLine command, const Seen& seen,
                         const std::vector<std::string>& operands) {
    // Batch has to be tested first, since the two refusals below would otherwise hit the options
    // that belong to it.
    if (seen.batch) return withBatchOperands(command, seen, operands);
    if (seen.jobs) return refused("-j needs --batch");
    if (seen.timeout) return refused("--timeout needs --batch");
    if (seen.analyze) {
        // The map came as the option's own argument, so any operand is one too many: in `--analyze
        // a b` the refusal names b.
        if (!operands.empty()) return refused("unexpected argument " + operands.front());
        command.mode = RunMode::Analyze;
        return command;
    }
    if (!command.layersDirectory.empty()) return refused("--layers needs --analyze");
    if (!command.jsonPath.empty()) return refused("--json needs --analyze");
    // One operand is the map to open; the second is the first surplus one and is the one named.
    if (operands.size() > 1) return refused("unexpected argument " + operands[1]);
    if (!operands.empty()) command.mapPath = operands.front();
    command.mode = RunMode::Window;
    return command;
}

}  // namespace

// The first refusal is returned straight away, so of several mistakes only the earliest is
// reported. Conflicts between options wait for withOperands, apart from repeats and --check with
// --analyze.
CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine command;
    Seen seen;
    opterr = 0;  // refusals are reported by the caller, with the usage text
    optind = 0;  // a full restart, so that the parser can run more than once
    int code = 0;
    // The leading colon makes a missing argument come back as ':' and not as '?', which gives it a
    // message of its own.
    while ((code = getopt_long(argc, argv, ":hj:", kLongOptions, nullptr)) != -1) {
        switch (code) {
            case 'h':
                return only(RunMode::Help);
            case kVersion:
                return only(RunMode::Version);
            case kAnalyze:
            case kCheck:
                // command.check still tells which of the two options came first. `--check a
                // --check b` compares true with true and is "given twice"; `--analyze a --check b`
                // compares false with true and falls to the exclusion below.
                if (seen.analyze && command.check == (code == kCheck))
                    return refused(optionText(argv, code) + " given twice");
                if (seen.analyze) return refused("--check and --analyze exclude each other");
                seen.analyze = true;
                command.check = code == kCheck;
                command.mapPath = optarg;
                break;
            case kLayers:
                // The path doubles as the "already seen" mark. That works only because an empty
                // argument is refused on the next line; --json follows the same scheme.
                if (!command.layersDirectory.empty()) return refused("--layers given twice");
                if (*optarg == '\0') return refused("--layers needs a directory");
                command.layersDirectory = optarg;
                break;
            case kJson:
                if (!command.jsonPath.empty()) return refused("--json given twice");
                if (*optarg == '\0') return refused("--json needs a file name or -");
                command.jsonPath = optarg;
                break;
            case kBatch:
                if (seen.batch) return refused("--batch given twice");
                seen.batch = true;
                break;
            case 'j':
                if (seen.jobs) return refused("-j given twice");
                // On failure the reader leaves its output untouched; on success the number is
                // stored directly in the record.
                if (!readJobs(optarg, command.batchJobs))
                    return refused("-j needs a whole number from 1 to 1024");
                seen.jobs = true;
                break;
            case kTimeout:
                if (seen.timeout) return refused("--timeout given twice");
                if (!readSeconds(optarg, command.batchTimeoutSeconds))
                    return refused("--timeout needs a positive number of seconds");
                seen.timeout = true;
                break;
            case ':':
                return refused(optionText(argv, optopt) + " needs an argument");
            default:
                // A known flag given a value ("--version=1") comes back with its code.
                if (optopt == kVersion || optopt == 'h') {
                    const std::string typed = argv[optind - 1];
                    // Cuts the word at the equals sign, so "--version=1" is reported as
                    // "--version".
                    return refused(typed.substr(0, typed.find('=')) + " takes no argument");
                }
                return refused("unknown option " + optionText(argv, optopt));
        }
    }
    // optind now points at the first operand, with a "--" separator already skipped. Unless
    // POSIXLY_CORRECT is set, getopt_long has moved operands typed between the options to this end
    // of argv, so `a.SC2Map --batch` still yields a.SC2Map here.
    return withOperands(command, seen, std::vector<std::string>(argv + optind, argv + argc));
}

}  // namespace mapvane_internal
