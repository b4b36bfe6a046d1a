// The batch as a user runs it: the program started in a working directory with
// settings files and maps built for the test, its lines, exit status and outputs.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/batch_files.h"
#include "support/png_pixels.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace fs = std::filesystem;

namespace {

// Starts the built program with --batch as a child process and judges it from outside, by its exit
// status, its two output streams and the files it leaves. Each test writes its maps and settings
// through at(), calls batch(), then reads the results back. The child runs in that same temporary
// directory, so relative paths in arguments and settings files resolve there. The fixture makes
// the directory before each test and deletes it with all its contents afterwards, so no test sees
// another's files.
void writeFlatMap(const std::string& path, const std::string& name) {
    ASSERT_TRUE(writeTwoPlayerMap(path, name)) << path;
}

std::vector<std::string> progressLines(const std::string& output) {
    std::vector<std::string> progress;
    for (const std::string& line : textLines(output)) {
        // With position 0, rfind can match only at the very start, so a bracket further along a
        // line does not count.
        if (line.rfind("[", 0) == 0) progress.push_back(line);
    }
    return progress;
}

class BatchProgram : public testing::Test {
  protected:
    void SetUp() override {
        directory = makeTempDirectory("batch");
        // A fatal failure in SetUp keeps the test body from running, so nothing is written to
        // paths built from an empty directory name.
        ASSERT_FALSE(directory.empty());
        fs::create_directories(fs::path(directory) / "maps");
    }
    void TearDown() override { fs::remove_all(directory); }

    std::string at(const std::string& relative) const {
        return (fs::path(directory) / relative).string();
    }

    // Takes the arguments by value, so putting the program and --batch in front leaves the
    // caller's list alone. An empty list runs the bare "--batch", which then has to find its
    // entries in to-analyze.txt.
    ProgramRun batch(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {MAPVANE_PROGRAM, "--batch"});
        return runProgram(arguments, directory);
    }

    std::string directory;
};

TEST_F(BatchProgram, TheAggregateFileIsCompleteAndInTheBatchsOrderWithFourAtOnce) {
    // Names that repeat are numbered in the batch's order, whatever order the
    // children end in; a name with a comma and quotes is quoted in the file.
    const std::vector<std::string> names = {
        "Twin", "Alpha, \"Beta\"", "Twin", "Delta", "Twin", "Echo", "Fox", "Twin"};
    // Single digits keep the order of the file names equal to the order of the indices, which the
    // expected rows rely on.
    for (std::size_t i = 0; i < names.size(); ++i) {
        writeFlatMap(at("maps/m" + std::to_string(i) + ".SC2Map"), names[i]);
    }
    writeText(at("output.txt"), "path = results/\nwriteCSVaggr\nwriteCSVpermap\n");
    const ProgramRun run = batch({"-j", "4", "maps"});
    ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
    const std::vector<std::string> rows = textLines(contentsOf(at("results/aggregate.csv")));
    // Fatal, because the loop below reads rows[i + 1] for each expected row: a header and eight
    // maps make nine lines.
    ASSERT_EQ(rows.size(), names.size() + 1);
    EXPECT_EQ(rows[0].rfind("map,file,folder,playable_width,", 0), 0u);
    // Only the start of each row is given. The map's name keeps its quotes, doubled as CSV needs,
    // while the folder made from it loses the quotes and the space: Alpha, "Beta" becomes
    // Alpha,Beta, still quoted for its comma. The Twins m0, m2, m4 and m7 get the folders Twin,
    // Twin2, Twin3 and Twin4.
    const std::vector<std::string> expected = {
        "Twin,maps/m0.SC2Map,Twin,",  "\"Alpha, \"\"Beta\"\"\",maps/m1.SC2Map,\"Alpha,Beta\",",
        "Twin,maps/m2.SC2Map,Twin2,", "Delta,maps/m3.SC2Map,Delta,",
        "Twin,maps/m4.SC2Map,Twin3,", "Echo,maps/m5.SC2Map,Echo,",
        "Fox,maps/m6.SC2Map,Fox,",    "Twin,maps/m7.SC2Map,Twin4,"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(rows[i + 1]);
        EXPECT_EQ(rows[i + 1].rfind(expected[i], 0), 0u);
        EXPECT_EQ(rows[i + 1].substr(rows[i + 1].size() - 3), ",ok");
    }
    // The folder column must name folders that exist, both for a numbered name and for one with
    // characters removed.
    EXPECT_TRUE(fs::is_regular_file(at("results/Twin4/pairs.csv")));
    EXPECT_TRUE(fs::is_regular_file(at("results/Alpha,Beta/bases.csv")));
}

TEST_F(BatchProgram, EntriesOfToAnalyzeAndTheirWarnings) {
    writeFlatMap(at("maps/one.SC2Map"), "One");
    fs::create_directories(at("pool/deep"));
    writeFlatMap(at("pool/deep/two.s2ma"), "Two");
    // "r pool" has to reach two.s2ma one level further down, in pool/deep. The missing entry
    // stands before "maps", so reading must go on after its warning.
    writeText(at("to-analyze.txt"), "maps/one.SC2Map\nr pool\nmissing/none.SC2Map\nmaps\n");
    writeText(at("output.txt"), "writeCSVaggr\n");
    const ProgramRun run = batch({});
    EXPECT_EQ(run.exitStatus, 0) << run.output << run.errors;
    EXPECT_NE(run.errors.find("The entry missing/none.SC2Map names no file or folder"),
              std::string::npos)
        << run.errors;
    const std::vector<std::string> rows = textLines(contentsOf(at("output/aggregate.csv")));
    ASSERT_EQ(rows.size(), 3u);  // one.SC2Map once, though named twice
    EXPECT_EQ(rows[1].rfind("One,maps/one.SC2Map,", 0), 0u);
    EXPECT_EQ(rows[2].rfind("Two,pool/deep/two.s2ma,", 0), 0u);
}

TEST_F(BatchProgram, RefusesBeforeAnyMapRuns) {
    writeFlatMap(at("maps/one.SC2Map"), "One");
    struct Case {
        const char* description;
        std::string outputSettings;  // empty: no output.txt
        std::vector<std::string> arguments;
        std::string line;
    };
    // A regular file in the path's place stops the folder from being made whatever rights the user
    // has, which a permission bit would not do for root.
    writeText(at("blocker"), "a file where the output folder should be\n");
    const std::vector<Case> cases = {
        {"no to-analyze.txt and no maps named", "", {}, "mapvane: no to-analyze.txt"},
        {"an output folder that cannot be made",
         "path = blocker/out\n",
         {"maps"},
         "mapvane: cannot write to the output folder blocker/out: "},
        {"nothing to analyse", "", {"nowhere"}, "mapvane: no maps to analyse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The cases share one directory. Without this the third case would still have the second's
        // unusable output folder and could be refused for the wrong reason.
        fs::remove(at("output.txt"));
        if (!c.outputSettings.empty()) writeText(at("output.txt"), c.outputSettings);
        const ProgramRun run = batch(c.arguments);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_TRUE(progressLines(run.output).empty()) << run.output;
        EXPECT_NE(run.errors.find(c.line), std::string::npos) << run.errors;
    }
}

TEST_F(BatchProgram, AMapNameThatIsNoSafeFileNameStaysInsideTheOutputFolder) {
    // Used as it is below out/, this name would climb two levels and land beside the test's own
    // directory, which is the first place checked for a stray folder.
    writeFlatMap(at("maps/escape.SC2Map"), "../../escaped");
    writeText(at("output.txt"), "path = out\nwriteCSVpermap\n");
    const ProgramRun run = batch({"maps"});
    ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
    // The slashes are gone and a prefix stands in front, so the dots can no longer act as parent
    // folders.
    EXPECT_TRUE(fs::is_regular_file(at("out/sc2map....escaped/bases.csv")));
    EXPECT_FALSE(fs::exists(fs::path(directory).parent_path() / "escaped"));
    EXPECT_FALSE(fs::exists(at("escaped")));
}

TEST_F(BatchProgram, ColoursAndConstantsOfTheSettingsRestyleThePictures) {
#ifndef MAPVANE_PROGRAM_DRAWS
    GTEST_SKIP() << "the program was built without its drawing side";
#endif
    writeFlatMap(at("maps/one.SC2Map"), "One");
    writeText(at("output.txt"), "renderPathing\nrenderOpenness\n");
    // The centre of the open field, (24, 20), is far from any obstacle.
    const int x = 8 * 24 + 4;
    // Eight pixels to a cell, plus 4 to stay off the cell's edge. Image rows count downwards and
    // map rows upwards, hence the subtraction from 40: the pixel read is (196, 164).
    const int y = 8 * (40 - 20) + 4;
    struct Case {
        const char* description;
        std::string colors;
        std::string constants;
        std::array<int, 3> pathing;
        std::array<int, 3> openness;
    };
    // Colours are written as 0xRRGGBB, so 0x10ff20 must come back as {16, 255, 32}. The last case
    // changes only the openness picture, as the constant has no part in the pathing colours.
    const std::vector<Case> cases = {
        // The centre is open far beyond opennessRenderMax (14): opennessHigh.
        {"the built-in colours", "", "", {0, 179, 0}, {255, 176, 192}},
        {"colors.txt",
         "pathingClear = 0x0000ff\nopennessHigh = 0x10ff20\n",
         "",
         {0, 0, 255},
         {16, 255, 32}},
        {"a huge opennessRenderMax in constants.txt",
         "",
         "float opennessRenderMax = 100000\n",
         {0, 179, 0},
         {232, 100, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Both files are rewritten for each case, so the second case's colours do not carry over
        // into the third.
        writeText(at("colors.txt"), c.colors);
        writeText(at("constants.txt"), c.constants);
        const ProgramRun run = batch({"maps"});
        ASSERT_EQ(run.exitStatus, 0) << run.output << run.errors;
        RgbPixels pathing;
        RgbPixels openness;
        // Each round replaces the picture in output/One: folder names are numbered within one
        // batch, not across runs.
        ASSERT_TRUE(readRgbPixels(at("output/One/pathing.png"), pathing));
        ASSERT_TRUE(readRgbPixels(at("output/One/openness.png"), openness));
        EXPECT_EQ(pathing.at(x, y), c.pathing);
        EXPECT_EQ(openness.at(x, y), c.openness);
    }
}

}  // namespace
