// Which stream carries what with --analyze: standard output the report alone, so that
// `mapvane --analyze FILE > report.txt` keeps no loader chatter; the loader's
// information lines and the warnings on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/batch_files.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

TEST(AnalyzeStreams, StandardOutputHoldsTheReportAlone) {
    const std::string map = realMapPath("LeyLinesAIE");
    if (!std::filesystem::exists(map)) GTEST_SKIP() << "no map at " << map;
    const std::string folder = makeTempDirectory("streams");
    const ProgramRun run = runProgram({MAPVANE_PROGRAM, "--analyze", map}, folder, 60.0);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output.rfind("\nLoaded map \"Ley Lines AIE\" (LeyLinesAIE.SC2Map)\n", 0), 0u)
        << run.output.substr(0, 200);
    EXPECT_NE(run.output.find("\nRush distances\n"), std::string::npos);
    for (const char* chatter : {"map name found for preferred locale", "No PaintedPathingLayer"}) {
        EXPECT_EQ(run.output.find(chatter), std::string::npos) << chatter;
        EXPECT_NE(run.errors.find(chatter), std::string::npos) << chatter;
    }
    std::filesystem::remove_all(folder);
}

// A report that does not reach its reader fails the run, with a warning: standard
// output on a full device, or a pipe whose reader is gone while SIGPIPE is ignored.
TEST(AnalyzeStreams, AReportThatIsLostFailsTheRun) {
    const std::string map = realMapPath("LeyLinesAIE");
    if (!std::filesystem::exists(map)) GTEST_SKIP() << "no map at " << map;
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string folder = makeTempDirectory("streams");
    struct Case {
        const char* name;
        const char* script;  // $0 the program, $1 the map
    };
    const Case cases[] = {
        {"a full device", "\"$0\" --analyze \"$1\" > /dev/full; echo \"status $?\" >&2"},
        {"a reader gone, SIGPIPE ignored",
         "trap '' PIPE; { \"$0\" --analyze \"$1\"; echo \"status $?\" >&2; } | true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run =
            runProgram({"/bin/sh", "-c", c.script, MAPVANE_PROGRAM, map}, folder);
        EXPECT_NE(run.errors.find("status 1\n"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("Warning: The report could not be written to standard output."),
                  std::string::npos)
            << run.errors;
    }
    // The JSON on standard output sends the report to standard error, where it arrives.
    const ProgramRun json = runProgram(
        {"/bin/sh", "-c", "\"$0\" --analyze \"$1\" --json - > /dev/null; echo \"status $?\" >&2",
         MAPVANE_PROGRAM, map},
        folder);
    EXPECT_NE(json.errors.find("status 0\n"), std::string::npos) << json.errors.substr(0, 300);
    std::filesystem::remove_all(folder);
}

// A file the run writes that cannot be written whole (a full disk; here a file size
// limit of 512 bytes, with SIGXFSZ ignored so that the write fails) fails the run
// with the reason and leaves the file it would have replaced as it was: it was
// truncated first and left cut short (--json) or removed (the pictures).
TEST(AnalyzeStreams, AnOutputFileThatCannotBeWrittenWholeFailsTheRunAndKeepsTheOldFile) {
    const std::string map = realMapPath("LeyLinesAIE");
    if (!std::filesystem::exists(map)) GTEST_SKIP() << "no map at " << map;
    const std::string folder = makeTempDirectory("streams");
    std::filesystem::create_directories(folder + "/layers");
    struct Case {
        const char* option;
        const char* argument;
        const char* oldFile;  // relative to the folder
    };
    const Case cases[] = {
        {"--json", "figures.json", "figures.json"},
        {"--layers", "layers", "layers/0-GroundNoDestructibles.png"},
    };
    const std::string old(40 * 1024, 'o');  // over the limit, as a real old output is
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        writeText(folder + "/" + c.oldFile, old);
        const ProgramRun run = runProgram(
            {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" --analyze \"$1\" $2 $3",
             MAPVANE_PROGRAM, map, c.option, c.argument},
            folder);
        EXPECT_EQ(run.exitStatus, 1) << run.errors;
        EXPECT_NE(run.errors.find(": File too large."), std::string::npos) << run.errors;
        EXPECT_EQ(contentsOf(folder + "/" + c.oldFile), old);
    }
    // Nothing but the old files: no temporary was left behind.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        left.push_back(entry.path().lexically_relative(folder).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"figures.json", "layers",
                                              "layers/0-GroundNoDestructibles.png"}));
    std::filesystem::remove_all(folder);
}

}  // namespace
