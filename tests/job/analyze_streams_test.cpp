// Which stream carries what with --analyze: standard output the report alone, so that
// `mapvane --analyze FILE > report.txt` keeps no loader chatter; the loader's
// information lines and the warnings on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/test_paths.h"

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

}  // namespace
