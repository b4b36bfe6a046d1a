// docs/batch.md's table of output options against the program's own table.
#include "config/output_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// "| name | files | on |" rows of the table, name to its Default column.
std::map<std::string, std::string> documentedDefaults() {
    // If the file can't be opened the loop reads nothing, and the empty map then fails the
    // comparison with the program's table.
    std::ifstream file(sourceDirectory() + "/docs/batch.md");
    std::map<std::string, std::string> defaults;
    std::string line;
    while (std::getline(file, line)) {
        // rfind with position 0 is a prefix test. It passes over the heading and separator rows,
        // but also over an option whose name starts with neither word.
        if (line.rfind("| render", 0) != 0 && line.rfind("| write", 0) != 0) continue;
        const std::size_t nameEnd = line.find(" |", 2);
        const std::size_t lastBar = line.rfind(" |");
        // In "| renderX | a | on |" the name ends at 9, the last bar's space is at 18 and the bar
        // before it at 14, so the default is the 2 characters from 16. Cells need single-space
        // padding, as extra spaces would stay in the text.
        const std::size_t defaultStart = line.rfind("| ", lastBar) + 2;
        defaults[line.substr(2, nameEnd - 2)] = line.substr(defaultStart, lastBar - defaultStart);
    }
    return defaults;
}

TEST(OutputOptions, AreTheOnesDocumentedWithTheirDefaults) {
    std::map<std::string, std::string> table;
    for (const OutputOption& option : kOutputOptions)
        table[option.name] = option.onByDefault ? "on" : "off";
    // Map equality works both ways: an option found on one side only fails as well as a differing
    // default.
    EXPECT_EQ(documentedDefaults(), table);
}

TEST(OutputOptions, PicturesAreTheRenderOptions) {
    for (const OutputOption& option : kOutputOptions) {
        const bool render = std::string(option.name).rfind("render", 0) == 0;
        EXPECT_EQ(isPictureOption(option.name), render) << option.name;
    }
    // The prefix alone is not enough: a name that is no known option is no picture option.
    EXPECT_FALSE(isPictureOption("renderFoo"));
    EXPECT_FALSE(isPictureOption(""));
}

}  // namespace
