// The command line: every accepted form and every refusal, from argument lists.
#include "job/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Gives argument lists to parseCommandLine and compares the returned CommandLine, without starting
// the program. parse() puts a program name in front first and only then takes pointers into the
// strings, since inserting moves them; the closing null is not counted in the size it passes. Two
// tables cover accepted forms and refusals. The last test turns the help text into HelpOption
// records and sends each spelling back through parse(), so that the help and the parser cannot
// drift apart.
CommandLine parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "mapvane");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(arguments.size()), argv.data());
}

TEST(CommandLine, FormsAndRefusals) {
    struct Case {
        std::vector<std::string> arguments;
        RunMode mode;
        std::string mapPath;
        std::string layersDirectory;
        // Compared in full for each case, so an accepted form must leave it empty.
        std::string error;
    };
    // After "--" an argument is a map even if it starts with dashes, and --layers may stand before
    // or after --analyze. --check runs in the Analyze mode, so its clash with --batch is reported
    // under the name of --analyze. --help and --version win over an otherwise complete command.
    // Options are not matched by their beginnings: --helpme is unknown, not --help with something
    // attached.
    const std::vector<Case> cases = {
        {{}, RunMode::Window, "", "", ""},
        {{"Maps/A.SC2Map"}, RunMode::Window, "Maps/A.SC2Map", "", ""},
        {{"--", "--odd.SC2Map"}, RunMode::Window, "--odd.SC2Map", "", ""},
        {{"--analyze", "A.SC2Map"}, RunMode::Analyze, "A.SC2Map", "", ""},
        {{"--analyze=A.SC2Map"}, RunMode::Analyze, "A.SC2Map", "", ""},
        {{"--analyze", "A.SC2Map", "--layers", "out"}, RunMode::Analyze, "A.SC2Map", "out", ""},
        {{"--layers", "out", "--analyze", "A.SC2Map"}, RunMode::Analyze, "A.SC2Map", "out", ""},
        {{"--analyze"}, RunMode::Usage, "", "", "--analyze needs an argument"},
        {{"--analyze", "A.SC2Map", "--layers"},
         RunMode::Usage,
         "",
         "",
         "--layers needs an argument"},
        {{"--analyze", "A.SC2Map", "--layers", ""},
         RunMode::Usage,
         "",
         "",
         "--layers needs a directory"},
        {{"--layers", "out", "A.SC2Map"}, RunMode::Usage, "", "", "--layers needs --analyze"},
        {{"--analyze", "A.SC2Map", "B.SC2Map"},
         RunMode::Usage,
         "",
         "",
         "unexpected argument B.SC2Map"},
        {{"--analyze", "A", "--analyze", "B"}, RunMode::Usage, "", "", "--analyze given twice"},
        {{"--analyze", "A", "--layers", "x", "--layers", "y"},
         RunMode::Usage,
         "",
         "",
         "--layers given twice"},
        {{"A.SC2Map", "B.SC2Map"}, RunMode::Usage, "", "", "unexpected argument B.SC2Map"},
        {{"--check", "A.SC2Map", "--layers", "out"}, RunMode::Analyze, "A.SC2Map", "out", ""},
        {{"--check", "A", "--analyze", "B"},
         RunMode::Usage,
         "",
         "",
         "--check and --analyze exclude each other"},
        {{"--analyze", "A", "--check", "B"},
         RunMode::Usage,
         "",
         "",
         "--check and --analyze exclude each other"},
        {{"--check", "A", "--check", "B"}, RunMode::Usage, "", "", "--check given twice"},
        {{"--check", "A", "--batch"},
         RunMode::Usage,
         "",
         "",
         "--batch and --analyze exclude each other"},
        {{"--help"}, RunMode::Help, "", "", ""},
        {{"-h"}, RunMode::Help, "", "", ""},
        {{"--version"}, RunMode::Version, "", "", ""},
        {{"--analyze", "A.SC2Map", "--help"}, RunMode::Help, "", "", ""},
        {{"A.SC2Map", "--version"}, RunMode::Version, "", "", ""},
        {{"--version=1"}, RunMode::Usage, "", "", "--version takes no argument"},
        {{"--help=all"}, RunMode::Usage, "", "", "--help takes no argument"},
        {{"--helpme"}, RunMode::Usage, "", "", "unknown option --helpme"},
        {{"-x"}, RunMode::Usage, "", "", "unknown option -x"},
    };
    for (const Case& c : cases) {
        std::string line;
        // The brackets keep an empty argument visible in the trace: the list ending in --layers
        // and an empty string shows as "[--layers][]".
        for (const std::string& argument : c.arguments) line += "[" + argument + "]";
        SCOPED_TRACE(line);
        const CommandLine command = parse(c.arguments);
        EXPECT_EQ(command.mode, c.mode);
        EXPECT_EQ(command.error, c.error);
        // What a refused command line, or one asking for help or the version, leaves in the path
        // fields is not pinned down here.
        if (c.mode != RunMode::Window && c.mode != RunMode::Analyze) continue;
        EXPECT_EQ(command.mapPath, c.mapPath);
        EXPECT_EQ(command.layersDirectory, c.layersDirectory);
        // The expectation comes from the first argument, so an accepted case with --check further
        // back would need another rule. The test for an empty list guards the index in the first
        // case.
        EXPECT_EQ(command.check, !c.arguments.empty() && c.arguments[0] == "--check");
    }
}

TEST(CommandLine, BatchAndJsonFormsAndRefusals) {
    struct Case {
        std::vector<std::string> arguments;
        RunMode mode;
        std::vector<std::string> entries;
        // 0 stands for no -j given. It cannot be mistaken for a choice, as the option takes only 1
        // to 1024.
        int jobs;
        // 60 seconds when --timeout is absent. The refused cases hold 0 here, which is not
        // compared.
        double timeout;
        std::string json;
        std::string error;
    };
    // A job count may be attached (-j4), separate (-j 4) or follow an equals sign (--jobs=2), and
    // may come before --batch. "nan" has a case of its own because common number parsers accept it
    // and it compares false with everything, so a plain test for zero or less would let it
    // through. -j, --timeout and --json are each refused without the mode they belong to, even
    // when no map is named.
    const std::vector<Case> cases = {
        {{"--batch"}, RunMode::Batch, {}, 0, 60.0, "", ""},
        {{"--batch", "maps", "x.SC2Map"}, RunMode::Batch, {"maps", "x.SC2Map"}, 0, 60.0, "", ""},
        {{"--batch", "-j", "4", "--timeout", "2.5"}, RunMode::Batch, {}, 4, 2.5, "", ""},
        {{"-j4", "--batch", "maps"}, RunMode::Batch, {"maps"}, 4, 60.0, "", ""},
        {{"--batch", "--jobs=2"}, RunMode::Batch, {}, 2, 60.0, "", ""},
        {{"--analyze", "A.SC2Map", "--json", "-"}, RunMode::Analyze, {}, 0, 60.0, "-", ""},
        {{"--json=out.json", "--analyze", "A"}, RunMode::Analyze, {}, 0, 60.0, "out.json", ""},
        {{"--batch", "-j", "0"},
         RunMode::Usage,
         {},
         0,
         0,
         "",
         "-j needs a whole number from 1 to 1024"},
        {{"--batch", "-j", "two"},
         RunMode::Usage,
         {},
         0,
         0,
         "",
         "-j needs a whole number from 1 to 1024"},
        {{"--batch", "-j"}, RunMode::Usage, {}, 0, 0, "", "-j needs an argument"},
        {{"--batch", "--timeout", "0"},
         RunMode::Usage,
         {},
         0,
         0,
         "",
         "--timeout needs a positive number of seconds"},
        {{"--batch", "--timeout", "nan"},
         RunMode::Usage,
         {},
         0,
         0,
         "",
         "--timeout needs a positive number of seconds"},
        {{"--batch", "--timeout"}, RunMode::Usage, {}, 0, 0, "", "--timeout needs an argument"},
        {{"-j", "2", "A.SC2Map"}, RunMode::Usage, {}, 0, 0, "", "-j needs --batch"},
        {{"--timeout", "5"}, RunMode::Usage, {}, 0, 0, "", "--timeout needs --batch"},
        {{"--batch", "--analyze", "A"},
         RunMode::Usage,
         {},
         0,
         0,
         "",
         "--batch and --analyze exclude each other"},
        {{"--batch", "--json", "x"}, RunMode::Usage, {}, 0, 0, "", "--json needs --analyze"},
        {{"--json", "x", "A.SC2Map"}, RunMode::Usage, {}, 0, 0, "", "--json needs --analyze"},
        {{"--batch", "--batch"}, RunMode::Usage, {}, 0, 0, "", "--batch given twice"},
        {{"--batch", ""}, RunMode::Usage, {}, 0, 0, "", "an empty map or folder name"},
        {{"--analyze", "A", "--json", ""},
         RunMode::Usage,
         {},
         0,
         0,
         "",
         "--json needs a file name or -"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += "[" + argument + "]";
        SCOPED_TRACE(line);
        const CommandLine command = parse(c.arguments);
        EXPECT_EQ(command.mode, c.mode);
        EXPECT_EQ(command.error, c.error);
        // For a refusal only the mode and the message count; the other columns are fillers.
        if (c.mode == RunMode::Usage) continue;
        EXPECT_EQ(command.batchEntries, c.entries);
        EXPECT_EQ(command.batchJobs, c.jobs);
        // 60 and 2.5 are exact in binary, so plain equality is enough for these doubles.
        EXPECT_EQ(command.batchTimeoutSeconds, c.timeout);
        EXPECT_EQ(command.jsonPath, c.json);
    }
}

TEST(CommandLine, UsageKeepsTheTwoFormsAndAddsTheLayers) {
    const std::string usage = kUsageText;
    // Anchored at position 0, this fixes the wording and the column spacing of the first two
    // lines. The later forms need only be mentioned somewhere.
    EXPECT_EQ(
        usage.rfind("usage: mapvane [MAPFILE]            open the window (with MAPFILE loaded)\n"
                    "       mapvane --analyze MAPFILE    analyse MAPFILE and print the report\n",
                    0),
        0u);
    EXPECT_NE(usage.find("--layers DIR"), std::string::npos);
    EXPECT_NE(usage.find("--json OUT"), std::string::npos);
    EXPECT_NE(usage.find("mapvane --batch"), std::string::npos);
}

// The option lines of the help ("  --json OUT   with --analyze: ..."), as the user
// reads them: the spellings, the argument's placeholder and the context named.
struct HelpOption {
    std::vector<std::string> spellings;  // "-j" and "--jobs"
    std::string placeholder;             // "N"; empty for a flag
    std::string context;                 // "--analyze" or "--batch" when the line needs it
};

// Reads the block under "Options:" up to its first blank line and makes one record of each line
// that starts an option. Without that heading the list is empty, which the caller's comparison of
// names then reports.
std::vector<HelpOption> helpOptions(const std::string& help) {
    std::vector<HelpOption> options;
    const std::size_t section = help.find("\nOptions:\n");
    if (section == std::string::npos) return options;
    // 10 is the length of the heading searched for, both newlines included, so reading starts at
    // the first option line.
    std::istringstream lines(help.substr(section + 10));
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        // An option starts within the first columns; a continued description further in.
        const std::size_t start = line.find_first_not_of(' ');
        // A description that continues on the next line can itself begin with a dash, so the
        // indent is tested as well: an option starts at column 6 or less, counted from 0.
        if (start == std::string::npos || start > 6 || line[start] != '-') continue;
        // Three spaces divide the spellings from the description; with only two, words of the
        // description would be read as placeholders. In "  --json OUT   with" the start is 2 and
        // the gap 12, which leaves "--json OUT". On a line without a gap the rest of the line is
        // taken and no context is found.
        const std::size_t gap = line.find("   ", start);
        std::istringstream words(line.substr(start, gap - start));
        HelpOption option;
        for (std::string word; words >> word;) {
            if (word[0] == '-') {
                // "-j, --jobs N" gives the spellings -j and --jobs and the placeholder N; the
                // comma must go, or the parser would be handed "-j,".
                if (word.back() == ',') word.pop_back();
                option.spellings.push_back(word);
            } else {
                option.placeholder = word;
            }
        }
        for (const char* context : {"--analyze", "--batch"}) {
            // The colon is part of the match, so a description that merely mentions another option
            // sets no context. The search begins at the gap, which keeps the option's own spelling
            // out of it.
            if (line.find(std::string("with ") + context + ":", gap) != std::string::npos)
                option.context = context;
        }
        options.push_back(option);
    }
    return options;
}

// The help begins with the usage; it names each option a user may give, and each
// option it names is one the parser takes, in the context the help gives for it.
TEST(CommandLine, HelpNamesEachOptionAndTheParserTakesEachOneNamed) {
    const std::string help = kHelpText;
    EXPECT_EQ(help.rfind(kUsageText, 0), 0u);
    const std::vector<HelpOption> options = helpOptions(help);
    std::vector<std::string> named;
    for (const HelpOption& option : options) {
        named.insert(named.end(), option.spellings.begin(), option.spellings.end());
    }
    // The whole list in the help's order: an option added to the help, removed from it or moved
    // has to be changed here too.
    EXPECT_EQ(named,
              (std::vector<std::string>{"--analyze", "--check", "--layers", "--json", "--batch",
                                        "-j", "--jobs", "--timeout", "-h", "--help", "--version"}));
    // One acceptable value for each placeholder in the help; 2, for instance, is within the range
    // that -j takes.
    const std::map<std::string, std::string> examples = {
        {"MAPFILE", "A.SC2Map"}, {"DIR", "out"}, {"OUT", "a.json"}, {"N", "2"}, {"S", "5"}};
    for (const HelpOption& option : options) {
        for (const std::string& spelling : option.spellings) {
            SCOPED_TRACE(spelling);
            std::vector<std::string> arguments;
            // Without its context an option such as --layers would be refused for the missing
            // --analyze, not for being unknown. The lines of --analyze and --batch themselves must
            // name no context of their own, or the option would be given twice and refused.
            if (option.context == "--analyze") arguments = {"--analyze", "A.SC2Map"};
            if (option.context == "--batch") arguments = {"--batch"};
            arguments.push_back(spelling);
            if (!option.placeholder.empty()) {
                // A new placeholder without a sample value stops the test here with its name,
                // before at() would throw.
                ASSERT_EQ(examples.count(option.placeholder), 1u) << option.placeholder;
                arguments.push_back(examples.at(option.placeholder));
            }
            const CommandLine command = parse(arguments);
            // Any mode but Usage will do, since -h, --help and --version lead to modes of their
            // own.
            EXPECT_NE(command.mode, RunMode::Usage) << command.error;
        }
    }
    // And the help's other promises: where the shipped files are found.
    for (const char* place : {"MAPVANE_DATA", "share/mapvane"}) {
        EXPECT_NE(help.find(place), std::string::npos) << place;
    }
    // The version, then the commit: twelve hex digits (perhaps with local changes) or
    // "unknown".
    EXPECT_TRUE(std::regex_match(
        versionText(),
        std::regex("mapvane 0\\.1 \\(commit ([0-9a-f]{12}(, with local changes)?|unknown)\\)\n")))
        << versionText();
}

}  // namespace
