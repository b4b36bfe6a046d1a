/*
 * Checks the handling of map paths as plain text: which names count as maps, how a folder's
 * trailing slashes are dropped and how a path splits into directory, base name and file name. The
 * paths are only strings here, so no file has to exist. Two of the tests walk a table of cases and
 * print the path of a case that fails.
 */
#include "job/map_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

struct ExtensionCase {
    std::string path;
    bool accepted;
};

// The refused paths probe the edges: names too short to hold an extension, an extension that is
// not the last one, one cut by a letter, and one without its dot.
TEST(MapPathTest, TheGamesTwoExtensionsInAnyLetterCaseAreMaps) {
    const std::vector<ExtensionCase> cases = {
        {"/maps/Foo Bar.SC2Map", true},
        {"/maps/x.s2ma", true},
        {"x.SC2Map", true},
        {"/maps/x.sc2map", true},
        {"/maps/x.S2MA", true},
        {"/maps/x.Sc2mAp", true},
        {"/a", false},
        {".SC2Ma", false},
        {"/maps/x.SC2Map.txt", false},
        {"/maps/x.s2m", false},
        {"/maps/xSC2Map", false},
    };
    for (const ExtensionCase& c : cases) {
        EXPECT_EQ(hasMapExtension(c.path), c.accepted) << c.path;
    }
}

TEST(MapPathTest, TrailingSlashesOfAFoldersPathAreDropped) {
    EXPECT_EQ(withoutTrailingSlashes("/maps/Ley.SC2Map/"), "/maps/Ley.SC2Map");
    EXPECT_EQ(withoutTrailingSlashes("Ley.SC2Map//"), "Ley.SC2Map");
    EXPECT_EQ(withoutTrailingSlashes("/maps/x.s2ma"), "/maps/x.s2ma");
    // The root is nothing but a slash, and dropping it would leave no path.
    EXPECT_EQ(withoutTrailingSlashes("/"), "/");
}

struct SplitCase {
    std::string path;
    SplitPath expected;
};

// The directory keeps its closing slash, so directory + fileName gives the path back. A dot in a
// folder's name does not count, and of several dots in the file name the last one splits:
// Ley.Lines.SC2Map has the base name Ley.Lines.
TEST(MapPathTest, SplitsAtTheLastSeparatorAndTheExtensionsDot) {
    const std::vector<SplitCase> cases = {
        {"/maps/Foo Bar.SC2Map", {"/maps/", "Foo Bar", "Foo Bar.SC2Map"}},
        {"/my.maps/x.s2ma", {"/my.maps/", "x", "x.s2ma"}},
        {"relative/dir/Ley.Lines.SC2Map", {"relative/dir/", "Ley.Lines", "Ley.Lines.SC2Map"}},
        {"Alone.SC2Map", {"", "Alone", "Alone.SC2Map"}},
    };
    for (const SplitCase& c : cases) {
        const SplitPath split = splitMapPath(c.path);
        EXPECT_EQ(split.directory, c.expected.directory) << c.path;
        EXPECT_EQ(split.baseName, c.expected.baseName) << c.path;
        EXPECT_EQ(split.fileName, c.expected.fileName) << c.path;
    }
}

}  // namespace
