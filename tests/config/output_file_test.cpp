/*
 * Checks how output.txt becomes an output path, a set of enabled options and a flag that the file
 * was there. A table of contents runs through one loop that compares the complete warning text and
 * all three results. A separate test covers the missing file, which must clear the flag without a
 * warning.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "settings_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

struct OutputCase {
    const char* description;
    // Written as output.txt unchanged, so whether the last line ends in a line feed matters: in
    // "renderPathing = no\n" it becomes a space, and the extra token is reported as ' no '.
    std::string content;
    // In the form warning() takes: "@output.txt" stands for the full path, and each message ends
    // with its own line feed.
    std::vector<std::string> warnings;
    std::string outputPath;
    std::set<std::string> outputs;
};

class OutputFile : public SettingsFilesTest {};

TEST_F(OutputFile, ReadsThePathAndTheEnabledOptions) {
    const std::vector<OutputCase> cases = {
        {"an empty file", "", {}, "", {}},
        {"slashes stay and a trailing separator goes", "path = /maps/out/\n", {}, "/maps/out", {}},
        {"backslashes become slashes", "path = maps\\out\\\\\n", {}, "maps/out", {}},
        {"the root stays the root", "path = //\n", {}, "/", {}},
        {"a path inside spaces keeps its inner spaces",
         "path =  my maps\\x \n",
         {},
         "my maps/x",
         {}},
        {"redefined path",
         "path = a\npath = b\n",
         {"Output path being redefined at @output.txt:2.\n"},
         "b",
         {}},
        {"no path", "path\n", {"Expected a path at @output.txt:1, ignoring line.\n"}, "", {}},
        {"an option listed twice",
         "renderTerrain\n\nrenderTerrain\n",
         {"Output option 'renderTerrain' redefined at @output.txt:3.\n"},
         "",
         {"renderTerrain"}},
        {"an unknown option",
         "renderFoo\nrenderSummary\n",
         {"Unrecognized output option 'renderFoo' at @output.txt:1, ignoring line.\n"},
         "",
         {"renderSummary"}},
        {"a path without its equals sign is refused with the form to use",
         "path results\n",
         {"Unrecognized output option 'path results' at @output.txt:1, ignoring line (an "
          "output folder is given as \"path = FOLDER\").\n"},
         "",
         {}},
        {"a value after an option is reported untrimmed; the option stays",
         "renderPathing = no\n",
         {"Invalid extra token ' no ' at @output.txt:1, ignoring.\n"},
         "",
         {"renderPathing"}},
        {"a second equals sign after the path",
         "path = a = b\n",
         {"Invalid extra token ' b ' at @output.txt:1, ignoring.\n"},
         "a",
         {}},
        {"an empty name is skipped silently", " = x\n   \n# renderBases\n", {}, "", {}},
    };
    for (const OutputCase& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        writeFile("output.txt", testCase.content);
        Configuration configuration;
        EXPECT_EQ(load(configuration), warnings(testCase.warnings));
        // Holds for the empty file too: the file's presence sets the flag, not its content.
        EXPECT_TRUE(configuration.hasOutputSettings);
        EXPECT_EQ(configuration.outputPath, testCase.outputPath);
        // A set hides repeats and order, so an option listed twice shows only in the warning.
        EXPECT_EQ(configuration.outputs, testCase.outputs);
    }
}

TEST_F(OutputFile, LeavesOutputSettingsUnsetWhenTheFileIsMissing) {
    Configuration configuration;
    // Set beforehand so that the check proves load resets the flag, rather than merely leaving a
    // default of false.
    configuration.hasOutputSettings = true;
    EXPECT_EQ(load(configuration), "");
    EXPECT_FALSE(configuration.hasOutputSettings);
}

}  // namespace
