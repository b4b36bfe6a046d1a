/*
 * Follows a footprint from its text to a lookup. In footprints.txt, kind lines make names pending,
 * and the next brace block gives these names one shared shape once it is closed. The
 * FootprintsFile tests examine the stored table itself, with boundIn for exact names; the
 * FindFootprint tests go through findFootprint, which adds rotated variants and `*` patterns to
 * the search. Shapes are owned by footprintShapes, and the table of names points to them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "settings_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// `coordinates` is flat: x and y alternate, so {0, 0, 1, 0} means the offsets (0, 0) and (1, 0).
struct Binding {
    const char* kind;
    const char* name;
    std::vector<std::int32_t> coordinates;
};

// A row checks just the names it lists, so a binding that must not exist has to be put in
// `unbound` to be noticed.
struct FootprintsCase {
    const char* description;
    std::string content;
    std::vector<std::string> warnings;
    std::vector<Binding> bound;
    std::vector<std::pair<const char*, const char*>> unbound;  // kind, name
};

// Exact lookup without rotation or patterns; null when the kind or the name is absent. The result
// belongs to `configuration` and must not outlive it.
const FootprintDef* boundIn(const Configuration& configuration, const std::string& kind,
                            const std::string& name) {
    const auto names = configuration.footprints.find(kind);
    if (names == configuration.footprints.end()) return nullptr;
    const auto found = names->second.find(name);
    return found == names->second.end() ? nullptr : found->second;
}

class FootprintsFile : public SettingsFilesTest {};

// The first binding of a name is kept without a warning, unlike colours and constants, where the
// later one wins and is reported. A name is bound when its block closes: a block still open at the
// end of the file binds nothing. Inside a block a line is read as numbers whatever its first word,
// so `doodad B` gives the pair 0, 0 and no name.
TEST_F(FootprintsFile, BindsPendingNamesToTheNextBlock) {
    // A pair needs two words, not two numbers. In the row of coordinate lines, `4` is dropped for
    // want of a second word, `foo bar` counts as 0, 0 and `+9x 10` as 9, 10. The limit of 256 is
    // inclusive, so 256, -256 stays, and 2147483648 is cut to 2147483647 before the check, as its
    // warning shows.
    const std::vector<FootprintsCase> cases = {
        {"two kinds share one block; a comma separates a pair",
         "unit A\ndoodad B\n{\n0 0\n1,0\n}\n",
         {},
         {{"unit", "A", {0, 0, 1, 0}}, {"doodad", "B", {0, 0, 1, 0}}},
         {{"doodad", "A"}, {"unit", "B"}}},
        {"collapsible is stored as destruct",
         "collapsible X\n{\n2 3\n}\n",
         {},
         {{"destruct", "X", {2, 3}}},
         {{"collapsible", "X"}}},
        {"every kind word",
         "unit U\ndestruct D\nresource R\nnobuildmain M\nnobuild N\nlosb L\n{\n}\n",
         {},
         {{"unit", "U", {}},
          {"destruct", "D", {}},
          {"resource", "R", {}},
          {"nobuildmain", "M", {}},
          {"nobuild", "N", {}},
          {"losb", "L", {}}},
         {}},
        {"the first binding of a name wins, silently",
         "unit A\n{\n1 1\n}\nunit A\n{\n2 2\n}\n",
         {},
         {{"unit", "A", {1, 1}}},
         {}},
        {"a block without coordinates", "unit A\n{\n}\n", {}, {{"unit", "A", {}}}, {}},
        {"braces with extra tokens still open and close",
         "unit A\n{ 1 2\n3 4\n} x y\n",
         {"Unexpected extra token 1 at @footprints.txt:2, brace should have its own line.\n",
          "Unexpected extra token x at @footprints.txt:4, brace should have its own line.\n"},
         {{"unit", "A", {3, 4}}},
         {}},
        {"coordinate lines: three numbers, one number, two words, signs, commas",
         "unit A\n{\n1 2 3\n4\nfoo bar\n-1,-2\n5 ,6\n7, 8\n+9x 10\n}\n",
         {"Unexpected extra token 3 at @footprints.txt:3, ignoring.\n",
          "Expected a second coordinate at @footprints.txt:4, ignoring line.\n"},
         {{"unit", "A", {1, 2, 0, 0, -1, -2, 5, 6, 7, 8, 9, 10}}},
         {}},
        {"a comma after a closing brace separates like a space",
         "unit A\n{\n1 1\n} ,\nunit B\n{\n2 2\n},, x\n",
         {"Unexpected extra token x at @footprints.txt:8, brace should have its own line.\n"},
         {{"unit", "A", {1, 1}}, {"unit", "B", {2, 2}}},
         {}},
        {"offsets beyond 256 cells are dropped pair by pair",
         "unit A\n{\n666666662 0\n256 -256\n0,-257 9\n1 2147483648\n3 4\n}\n",
         {"Footprint offset 666666662, 0 beyond 256 cells at @footprints.txt:3, ignoring.\n",
          "Footprint offset 0, -257 beyond 256 cells at @footprints.txt:5, ignoring.\n",
          "Unexpected extra token 9 at @footprints.txt:5, ignoring.\n",
          "Footprint offset 1, 2147483647 beyond 256 cells at @footprints.txt:6, ignoring.\n"},
         {{"unit", "A", {256, -256, 3, 4}}},
         {}},
        {"a closing brace outside a block",
         "}\n",
         {"Unknown placed object type '}' at @footprints.txt:1, ignoring line.\n"},
         {},
         {}},
        {"kind words are case-sensitive",
         "Unit A\n{\n}\n",
         {"Unknown placed object type 'Unit' at @footprints.txt:1, ignoring line.\n"},
         {},
         {{"unit", "A"}}},
        {"a kind word without a name",
         "unit\n",
         {"Expected object name after unit at @footprints.txt:1, ignoring line.\n"},
         {},
         {}},
        {"a second name on a line is reported; the first is kept",
         "doodad A B\n{\n}\n",
         {"Unexpected extra token B at @footprints.txt:1, ignoring.\n"},
         {{"doodad", "A", {}}},
         {{"doodad", "B"}}},
        {"a file that ends inside a block binds nothing",
         "unit A\n{\n1 1\n",
         {},
         {},
         {{"unit", "A"}}},
        {"names pending at the end bind nothing",
         "unit A\n{\n}\nunit B\n",
         {},
         {{"unit", "A", {}}},
         {{"unit", "B"}}},
        {"kind lines inside a block are coordinates",
         "unit A\n{\ndoodad B\n}\n{\n}\n",
         {},
         {{"unit", "A", {0, 0}}},
         {{"doodad", "B"}}},
        {"tabs and comments",
         "unit\tA # note\n{\n\t5,\t6 # pair\n}\n",
         {},
         {{"unit", "A", {5, 6}}},
         {}},
    };
    for (const FootprintsCase& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        writeFile("footprints.txt", testCase.content);
        // New for each row: as the first binding wins, `unit A` from one row would hide that of
        // the next.
        Configuration configuration;
        EXPECT_EQ(load(configuration), warnings(testCase.warnings));
        for (const Binding& binding : testCase.bound) {
            const FootprintDef* shape = boundIn(configuration, binding.kind, binding.name);
            ASSERT_NE(shape, nullptr) << binding.kind << " " << binding.name;
            EXPECT_EQ(shape->coordinates, binding.coordinates) << binding.name;
        }
        for (const auto& [kind, name] : testCase.unbound) {
            EXPECT_EQ(boundIn(configuration, kind, name), nullptr) << kind << " " << name;
        }
    }
}

// A and B are pending together, so both point to the first shape; C gets the second.
TEST_F(FootprintsFile, SharesOneOwnedDefinitionPerBlock) {
    writeFile("footprints.txt", "unit A\ndoodad B\n{\n0 0\n}\nunit C\n{\n1 1\n}\nunit D\n{\n");
    Configuration configuration;
    load(configuration);
    // ASSERT rather than EXPECT, since the indexes below need two shapes to exist.
    ASSERT_EQ(configuration.footprintShapes.size(), 2u);  // the open block is dropped
    // Compares pointers, not coordinates: an equal copy of the shape would fail.
    EXPECT_EQ(boundIn(configuration, "unit", "A"), configuration.footprintShapes[0].get());
    EXPECT_EQ(boundIn(configuration, "doodad", "B"), configuration.footprintShapes[0].get());
    EXPECT_EQ(boundIn(configuration, "unit", "C"), configuration.footprintShapes[1].get());
}

TEST_F(FootprintsFile, LeavesTheTableEmptyWithoutAFile) {
    Configuration configuration;
    EXPECT_EQ(load(configuration), "");
    EXPECT_TRUE(configuration.footprints.empty());
    EXPECT_TRUE(configuration.footprintShapes.empty());
}

class FindFootprint : public SettingsFilesTest {
  protected:
    Configuration settings;
};

// Wall has a shape for each quarter turn, Gate just the plain one and __rot90cw. The suffix runs
// against the angle: 90 finds Wall__rot270cw and 270 finds Wall__rot90cw. For Gate at 90 there is
// no __rot270cw, so the plain shape is used. Negative angles do not wrap: -90 gives the plain
// Wall, though 270 gives 9.
TEST_F(FindFootprint, PicksTheRotatedVariantByRange) {
    writeFile("footprints.txt",
              "doodad Gate\n{\n0 0\n}\n"
              "doodad Gate__rot90cw\n{\n1 1\n}\n"
              "doodad Wall\n{\n0 0\n}\n"
              "doodad Wall__rot90cw\n{\n9 0\n}\n"
              "doodad Wall__rot180cw\n{\n18 0\n}\n"
              "doodad Wall__rot270cw\n{\n27 0\n}\n");
    load(settings);
    struct Case {
        const char* name;
        float rotation;
        std::int32_t firstX;  // which variant was found
    };
    // Angles .01 and .02 above 45, 135, 225 and 315 enclose the switch from one variant to the
    // next: Wall gives 0 at 45.01 and 27 at 45.02.
    const std::vector<Case> cases = {
        {"Gate", 270.0f, 1},  {"Gate", 90.0f, 0},    {"Gate", 45.0f, 0},    {"Gate", 315.5f, 0},
        {"Gate", 0.0f, 0},    {"Wall", 0.0f, 0},     {"Wall", 45.01f, 0},   {"Wall", 45.02f, 27},
        {"Wall", 90.0f, 27},  {"Wall", 135.01f, 27}, {"Wall", 135.02f, 18}, {"Wall", 225.01f, 18},
        {"Wall", 225.02f, 9}, {"Wall", 315.01f, 9},  {"Wall", 315.02f, 0},  {"Wall", 360.0f, 0},
        {"Wall", -90.0f, 0},  {"Wall", -270.0f, 0},
    };
    for (const Case& testCase : cases) {
        const FootprintDef* shape =
            findFootprint(settings, "doodad", testCase.name, testCase.rotation);
        ASSERT_NE(shape, nullptr) << testCase.name << " " << testCase.rotation;
        EXPECT_EQ(shape->coordinates[0], testCase.firstX)
            << testCase.name << " " << testCase.rotation;
    }
}

TEST_F(FindFootprint, FindsNothingForAnUnknownKindOrName) {
    writeFile("footprints.txt", "collapsible Tower\n{\n0 0\n}\n");
    load(settings);
    // The file says `collapsible`, but the name is stored under `destruct`, so a lookup has to use
    // the stored kind.
    EXPECT_NE(findFootprint(settings, "destruct", "Tower", 0.0f), nullptr);
    EXPECT_EQ(findFootprint(settings, "collapsible", "Tower", 0.0f), nullptr);
    EXPECT_EQ(findFootprint(settings, "destruct", "Gate", 0.0f), nullptr);
    EXPECT_EQ(findFootprint(settings, "tree", "Tower", 0.0f), nullptr);
}

}  // namespace

namespace {

// The search goes from the name's own shapes to the patterns, in each case rotated before plain.
// ZerusCurtain at 270 has no rotated shape of its own, so its plain one (5) is taken before
// *Curtain__rot90cw (7). MarSaraCurtain at 270 has no entry of its own and gets 7. The star can
// stand for nothing, as `Curtain` itself matches.
TEST_F(FindFootprint, APatternNameStandsForEveryNameWithItsEnding) {
    writeFile("footprints.txt",
              "nobuild *Curtain\n{\n0 0\n}\n"
              "nobuild ZerusCurtain\n{\n5 5\n}\n"
              "nobuild *Curtain__rot90cw\n{\n7 7\n}\n");
    load(settings);
    struct Case {
        const char* name;
        float rotation;
        std::int32_t firstX;  // which shape was found; -1 none
    };
    const std::vector<Case> cases = {
        {"BelShirCurtain", 0.0f, 0},    // the pattern
        {"ZerusCurtain", 0.0f, 5},      // its own name first
        {"ZerusCurtain", 270.0f, 5},    // its own name before any rotated pattern
        {"MarSaraCurtain", 270.0f, 7},  // the rotated pattern
        {"MarSaraCurtain", 90.0f, 0},   // no __rot270cw: the plain pattern
        {"Curtain", 0.0f, 0},           // the ending alone
        {"CurtainWall", 0.0f, -1},      // the ending must end the name
        {"BelShirCurtainX", 0.0f, -1},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.name) + " " + std::to_string(testCase.rotation));
        const FootprintDef* shape =
            findFootprint(settings, "nobuild", testCase.name, testCase.rotation);
        // Leaves the row here, as there is no shape to read coordinates from.
        if (testCase.firstX < 0) {
            EXPECT_EQ(shape, nullptr);
            continue;
        }
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->coordinates[0], testCase.firstX);
    }
    // The pattern was given for nobuild, so a doodad with a matching ending finds nothing.
    EXPECT_EQ(findFootprint(settings, "doodad", "BelShirCurtain", 0.0f), nullptr)
        << "kinds stay apart";
}

}  // namespace
