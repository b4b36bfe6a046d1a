/*
 * Loads small colour files and checks two results for each: the warning text that load returns and
 * the colour table it leaves in the configuration. A single loop runs the rows of a table, writing
 * the row's content to colors.txt, loading it into a new Configuration and handing the colours to
 * expectColors.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "settings_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// `warnings` are in the order of the lines that cause them, and `colors` is the whole expected
// table: an empty map claims that the row stores nothing.
struct ColorsCase {
    const char* description;
    std::string content;
    std::vector<std::string> warnings;
    std::map<std::string, Color> colors;
};

// Equal sizes plus a hit for each expected name rule out extra names. Components go through
// sameColor because the rows round them: 0xB0 is 176, and 176 / 255 = 0.690196 is written 0.6902.
// A failed ASSERT leaves this helper, not the calling test, so later rows still run.
void expectColors(const std::map<std::string, Color>& actual,
                  const std::map<std::string, Color>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [name, color] : expected) {
        ASSERT_TRUE(actual.count(name)) << name;
        const Color& got = actual.at(name);
        EXPECT_TRUE(sameColor(got, color))
            << name << " is (" << got.r << ", " << got.g << ", " << got.b << ")";
    }
}

class ColorsFile : public SettingsFilesTest {};

// Components are not held to 0 to 1: `b=2=-1=7` stores 2, -1 and 7, the equals signs separating
// like commas.
TEST_F(ColorsFile, ReadsHexCopiesAndComponents) {
    const std::vector<ColorsCase> cases = {
        {"hex after 0x",
         "a 0xff0000\nb = 0xFFB0C0\n",
         {},
         {{"a", {1, 0, 0}}, {"b", {1.0f, 0.6902f, 0.7529f}}}},
        {"five hex digits",
         "a 0x12345\n",
         {"Expected 6 hex digit color instead of '12345' at @colors.txt:1, ignoring.\n"},
         {}},
        {"a non-hex digit",
         "a 0x12345g\n",
         {"Expected 6 hex digit color instead of '12345g' at @colors.txt:1, ignoring.\n"},
         {}},
        {"bare 0x",
         "a 0x\n",
         {"Expected 6 hex digit color instead of '' at @colors.txt:1, ignoring.\n"},
         {}},
        {"an upper-case X is not hex: a number missing two components",
         "a 0X123456\n",
         {"Expected two more components for color at @colors.txt:1, ignoring line.\n"},
         {}},
        {"six digits without 0x are a number",
         "a ffb0c0\n",
         {"Expected two more components for color at @colors.txt:1, ignoring line.\n"},
         {}},
        {"three components, any separators",
         "a 0.5, 0.25,1\nb=2=-1=7\n",
         {},
         {{"a", {0.5f, 0.25f, 1.0f}}, {"b", {2.0f, -1.0f, 7.0f}}}},
        {"a copy of a colour read earlier",
         "a 1,0,0\nb a\n",
         {},
         {{"a", {1, 0, 0}}, {"b", {1, 0, 0}}}},
        {"a built-in colour is not copied",
         "b defaultTxtFg\n",
         {"Expected two more components for color at @colors.txt:1, ignoring line.\n"},
         {}},
        {"one component missing",
         "a 1 0\n",
         {"Expected one more component for color at @colors.txt:1, ignoring line.\n"},
         {}},
        {"no value", "a\n", {"Expected a color at @colors.txt:1, ignoring line.\n"}, {}},
        {"redefinition: the later colour wins",
         "a 1 1 1\na 0 0 0\n",
         {"Color 'a' being redefined at @colors.txt:2.\n"},
         {{"a", {0, 0, 0}}}},
        {"an extra token leaves the colour stored",
         "a 1 1 1 junk\nb 0x00ff00 more\n",
         {"Invalid extra token 'junk' at @colors.txt:1, ignoring.\n",
          "Invalid extra token 'more' at @colors.txt:2, ignoring.\n"},
         {{"a", {1, 1, 1}}, {"b", {0, 1, 0}}}},
        {"comments and blank lines", "# a 1 1 1\n\n c 0 0 1 # blue\n", {}, {{"c", {0, 0, 1}}}},
    };
    for (const ColorsCase& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        writeFile("colors.txt", testCase.content);
        // New for each row, since a colour left from an earlier row would change the count, and
        // would give a copy such as `b a` something to find.
        Configuration configuration;
        EXPECT_EQ(load(configuration), warnings(testCase.warnings));
        expectColors(configuration.colors, testCase.colors);
    }
}

}  // namespace
