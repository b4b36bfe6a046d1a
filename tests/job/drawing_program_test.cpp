// The program without its drawing side: the headless runs load no window, toolkit
// or OpenGL library, and what needs drawing goes to the drawing program, whose
// failure to start is reported, never taken for success.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "job/drawing_program.h"
#include "support/batch_files.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace fs = std::filesystem;

namespace {

// The libraries the dynamic loader maps for the program before main, one a line.
std::string loadedLibraries() {
    const ProgramRun run =
        runProgram({"/usr/bin/env", "LD_TRACE_LOADED_OBJECTS=1", MAPVANE_PROGRAM}, ".", 60.0);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    return run.output;
}

TEST(HeadlessProgram, LoadsNoWindowToolkitOrOpenGlLibrary) {
    const std::string libraries = loadedLibraries();
    ASSERT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    for (const char* drawing :
         {"libgtk-3", "libgdk-3", "libglfw", "libX11", "libxcb", "libwayland", "libGL.", "libGLX",
          "libEGL", "libOpenGL", "libGLEW", "libGLU", "libfreetype", "libfontconfig"}) {
        EXPECT_EQ(libraries.find(drawing), std::string::npos) << drawing << "\n" << libraries;
    }
}

#ifdef MAPVANE_PROGRAM_DRAWS

class DrawingProgram : public testing::Test {
  protected:
    void SetUp() override {
        directory = makeTempDirectory("drawing-program");
        ASSERT_FALSE(directory.empty());
        map = directory + "/Flat.SC2Map";
        ASSERT_TRUE(writeTwoPlayerMap(map, "Flat"));
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string directory;
    std::string map;
};

// A drawing program that cannot be started fails what needed it, with the reason;
// the batch without pictures does not need it.
TEST_F(DrawingProgram, ThatCannotStartFailsWhatNeedsItWithTheReason) {
    const std::string missing = directory + "/no-such-program";
    struct Case {
        const char* what;
        std::string outputFile;  // output.txt; empty: none (the defaults, with pictures)
        std::vector<std::string> arguments;
        int exitStatus;
        std::string said;  // on either stream
    };
    const std::vector<Case> cases = {
        {"the window", "", {}, 1, "mapvane: cannot start " + missing + ": No such file"},
        {"a batch with pictures",
         "",
         {"--batch", map},
         1,
         "failed: could not start its child process (could not start " + missing +
             ": No such file or directory)"},
        {"a batch without pictures",
         "writeCSVaggr\nwriteCSVpermap\n",
         {"--batch", map},
         0,
         "Batch done: 1 of 1 maps analysed, 0 failed"},
    };
    for (const Case& item : cases) {
        fs::remove_all(directory + "/output");
        fs::remove(directory + "/output.txt");
        if (!item.outputFile.empty()) writeText(directory + "/output.txt", item.outputFile);
        std::vector<std::string> arguments = {
            "/usr/bin/env", std::string(kDrawingProgramVariable) + "=" + missing, MAPVANE_PROGRAM};
        arguments.insert(arguments.end(), item.arguments.begin(), item.arguments.end());
        const ProgramRun run = runProgram(arguments, directory, 60.0);
        EXPECT_EQ(run.exitStatus, item.exitStatus) << item.what << "\n" << run.errors;
        EXPECT_NE((run.output + run.errors).find(item.said), std::string::npos)
            << item.what << "\n"
            << run.output << run.errors;
    }
}

// Worker programs that misbehave on the batch's socket (descriptor 3): each loses
// only the map it was given, with the reason, and the next map gets a new worker.
TEST_F(DrawingProgram, AWorkerProgramThatMisbehavesLosesOnlyItsMap) {
    ASSERT_TRUE(writeTwoPlayerMap(directory + "/Second.SC2Map", "Second"));
    struct Case {
        const char* what;
        const char* script;  // after reading the first byte of its request
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"ends", "exit 3", "failed: ended with exit status 3"},
        {"is killed", "kill -SEGV $$", "failed: crashed (signal 11, Segmentation fault)"},
        {"answers garbage", "echo 'this is no answer at all' >&3; sleep 30",
         "failed: crashed (signal 9, Killed)"},
    };
    for (const Case& item : cases) {
        const std::string worker = directory + "/worker.sh";
        writeText(worker,
                  std::string("#!/bin/sh\nhead -c 1 <&3 >/dev/null\n") + item.script + "\n");
        fs::permissions(worker, fs::perms::owner_all);
        fs::remove_all(directory + "/output");
        const ProgramRun run =
            runProgram({"/usr/bin/env", std::string(kDrawingProgramVariable) + "=" + worker,
                        MAPVANE_PROGRAM, "--batch", map, directory + "/Second.SC2Map"},
                       directory, 60.0);
        EXPECT_EQ(run.exitStatus, 1) << item.what << "\n" << run.errors;
        const std::vector<std::string> lines = textLines(run.output);
        ASSERT_EQ(lines.size(), 3u) << item.what << "\n" << run.output;
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_NE(lines[i].find(item.reason), std::string::npos) << item.what << "\n"
                                                                     << lines[i];
        EXPECT_EQ(lines[2].rfind("Batch done: 0 of 2 maps analysed, 2 failed", 0), 0u) << item.what;
    }
}

#endif

}  // namespace
