/*
 * Checks how constants.txt turns into the int, float and string tables of a Configuration, and
 * which warnings load returns for the lines it rejects or questions. The first test runs a table
 * of file contents, each loaded into a new Configuration and compared with three expected maps.
 * The second pins the line number in a warning that follows a very long line, since the reader
 * counts pieces of a line rather than line feeds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "settings_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// The three maps are complete expectations: a constant stored under the wrong type fails twice,
// missing from one map and extra in another. Empty maps in a row with a warning say that the line
// was dropped.
struct ConstantsCase {
    const char* description;
    std::string content;
    std::vector<std::string> warnings;  // "@constants.txt" stands for the file's path
    std::map<std::string, std::int32_t> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
};

class ConstantsFile : public SettingsFilesTest {};

TEST_F(ConstantsFile, StoresWellFormedLinesAndReportsEveryMalformedOne) {
    // Out-of-range integers stop at the ends of the 32-bit range instead of wrapping: 99999999999
    // becomes 2147483647 and -99999999999 becomes -2147483648.
    constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
    const std::vector<ConstantsCase> cases = {
        {"spaces around the equals sign",
         "float chokeDetectionThreshold = 10\n",
         {},
         {},
         {{"chokeDetectionThreshold", 10.0f}},
         {}},
        {"no spaces around the equals sign",
         "float chokeDetectionThreshold=10\n",
         {},
         {},
         {{"chokeDetectionThreshold", 10.0f}},
         {}},
        {"tabs separate like spaces, CRLF endings",
         "int\tn\t=\t7\r\nstring\ts=\tword\r\n",
         {},
         {{"n", 7}},
         {},
         {{"s", "word"}}},
        {"comments", "# a comment line\nint n = 5 # five\n   \n", {}, {{"n", 5}}, {}, {}},
        {"a further word stores nothing",
         "float a = 1 extra\n",
         {"Invalid extra token 'extra' at @constants.txt:1, ignoring.\n"},
         {},
         {},
         {}},
        {"no equals sign: the rest of the line is the name",
         "\nfloat a 10\n",
         {"Expected a value for constant at @constants.txt:2, ignoring line.\n"},
         {},
         {},
         {}},
        {"no name",
         "float\n",
         {"Expected a constant name at @constants.txt:1, ignoring line.\n"},
         {},
         {},
         {}},
        {"unknown or miscased type",
         "double d = 1\nInt n = 2\n",
         {"Invalid constant type 'double' at @constants.txt:1, ignoring.\n",
          "Invalid constant type 'Int' at @constants.txt:2, ignoring.\n"},
         {},
         {},
         {}},
        {"redefinition: the second value wins",
         "float x = 1\nint y = 1\nfloat x = 2\n",
         {"Constant 'x' being redefined at @constants.txt:3.\n"},
         {{"y", 1}},
         {{"x", 2.0f}},
         {}},
        {"the three types keep separate names",
         "string s = a\nint s = 3\nfloat s = 4\n",
         {},
         {{"s", 3}},
         {{"s", 4.0f}},
         {{"s", "a"}}},
        {"integers from their leading part",
         "int a = 12abc\nint b = -7\nint c = x\nint d = +4\nint e = 99999999999\n"
         "int f = -99999999999\nint g = 0x10\n",
         {},
         {{"a", 12}, {"b", -7}, {"c", 0}, {"d", 4}, {"e", kIntMax}, {"f", kIntMin}, {"g", 0}},
         {},
         {}},
        {"floats from their longest leading decimal part",
         "float a = 2.5e1x\nfloat b = .5\nfloat c = abc\nfloat d = -1.\nfloat e = 1e\n"
         "float f = inf\nfloat g = 0.1\nfloat h = 1e+2\n",
         {},
         {},
         {{"a", 25.0f},
          {"b", 0.5f},
          {"c", 0.0f},
          {"d", -1.0f},
          {"e", 1.0f},
          {"f", 0.0f},
          {"g", 0.1f},
          {"h", 100.0f}},
         {}},
        {"the default amounts are taken whole and from 0 to 1000000, or not at all",
         "float defaultMineralAmount = 1e30\nfloat defaultGeyserAmount = inf\n"
         "float defaultMineralAmount = 0x10\nfloat defaultGeyserAmount = -5\n"
         "float defaultMineralAmount = 750x\nfloat defaultGeyserAmount = nan\n"
         "float defaultMineralAmount = 1.2e3\nfloat defaultGeyserAmount = 1000000\n",
         {"Invalid amount '1e30' for constant 'defaultMineralAmount' at @constants.txt:1, "
          "ignoring.\n",
          "Invalid amount 'inf' for constant 'defaultGeyserAmount' at @constants.txt:2, "
          "ignoring.\n",
          "Invalid amount '0x10' for constant 'defaultMineralAmount' at @constants.txt:3, "
          "ignoring.\n",
          "Invalid amount '-5' for constant 'defaultGeyserAmount' at @constants.txt:4, "
          "ignoring.\n",
          "Invalid amount '750x' for constant 'defaultMineralAmount' at @constants.txt:5, "
          "ignoring.\n",
          "Invalid amount 'nan' for constant 'defaultGeyserAmount' at @constants.txt:6, "
          "ignoring.\n"},
         {},
         {{"defaultMineralAmount", 1200.0f}, {"defaultGeyserAmount", 1000000.0f}},
         {}},
        {"a string is one token kept as written",
         "string path = C:\\maps\\x=1\n",
         {},
         {},
         {},
         {{"path", "C:\\maps\\x=1"}}},
    };
    for (const ConstantsCase& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        writeFile("constants.txt", testCase.content);
        // A Configuration kept between rows would bring redefinition warnings, as the first two
        // rows both set chokeDetectionThreshold.
        Configuration configuration;
        EXPECT_EQ(load(configuration), warnings(testCase.warnings));
        EXPECT_EQ(configuration.intConstants, testCase.ints);
        // Exact comparison works here because the expected literals are floats too: the text 0.1
        // and 0.1f must give the same nearest float.
        EXPECT_EQ(configuration.floatConstants, testCase.floats);
        EXPECT_EQ(configuration.stringConstants, testCase.strings);
    }
}

TEST_F(ConstantsFile, NumbersTheLinesAfterALongLineByItsPieces) {
    // 3000 spaces and a line feed are read as three pieces: lines 2, 3 and 4.
    writeFile("constants.txt", "int a = 1\n" + std::string(3000, ' ') + "\ndouble t = 1\n");
    Configuration configuration;
    EXPECT_EQ(load(configuration),
              warning("Invalid constant type 'double' at @constants.txt:5, ignoring.\n"));
    // What was read before the long line stays stored.
    EXPECT_EQ(configuration.intConstants.at("a"), 1);
}

}  // namespace
