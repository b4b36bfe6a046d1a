/*
 * Checks how the locale codes and the list of maps to analyze are read from their settings files.
 * Each check writes a file into the fixture's temporary directory, loads it into a new
 * Configuration, then compares the resulting lists in order. Where the captured stderr is compared
 * too, the match is on the whole text, so an empty expectation also demands silence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

class LocalesFile : public SettingsFilesTest {};

TEST_F(LocalesFile, KeepsKnownCodesOnceInFileOrder) {
    struct Case {
        const char* description;
        std::string content;
        std::vector<std::string> warnings;
        std::vector<std::string> locales;
    };
    const std::vector<Case> cases = {
        {"one code", "deDE\n", {}, {"deDE"}},
        {"a repeated code is kept once, silently", "deDE\nenUS\ndeDE\n", {}, {"deDE", "enUS"}},
        {"codes are case-sensitive",
         "dede\nkoKR\n",
         {"Invalid locale 'dede' at @locales.txt:1, ignoring.\n"},
         {"koKR"}},
        {"an unknown first code drops the rest of the line",
         "xxXX enUS\n",
         {"Invalid locale 'xxXX' at @locales.txt:1, ignoring.\n"},
         {}},
        {"a further code is an extra token; the first stays",
         "frFR koKR\n",
         {"Invalid extra token 'koKR' at @locales.txt:1, ignoring.\n"},
         {"frFR"}},
        {"blank, comment and tab lines", "  \n# zhCN\n\tzhTW\t\n", {}, {"zhTW"}},
    };
    // The cases share one directory, so each write replaces the previous locales.txt, while the
    // new Configuration keeps codes of an earlier case out of the list.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        writeFile("locales.txt", testCase.content);
        Configuration configuration;
        EXPECT_EQ(load(configuration), warnings(testCase.warnings));
        EXPECT_EQ(configuration.locales, testCase.locales);
    }
}

TEST_F(LocalesFile, PutsTheFileCodesBeforeEveryKnownCode) {
    Configuration settings;
    writeFile("locales.txt", "deDE\n");
    load(settings);
    std::vector<std::string> expected = {"deDE"};
    // The known codes are appended unfiltered, so a code from the file may occur twice in the
    // order. One file code plus 13 known ones gives the 14 checked below, and index 1 is the first
    // known code.
    expected.insert(expected.end(), knownLocales().begin(), knownLocales().end());
    EXPECT_EQ(localePreferenceOrder(settings), expected);
    EXPECT_EQ(expected[1], "enUS");
    EXPECT_EQ(expected.size(), 14u);
}

class ToAnalyzeFile : public SettingsFilesTest {};

TEST_F(ToAnalyzeFile, SplitsEntriesBetweenTheTwoLists) {
    // An "r" followed by a space at the very start of a line selects the second list. " rx" starts
    // with a space and "rmaps" has none after the r, so both go to the first list; "r " with
    // nothing behind it adds no entry. The last "r" has no line feed, which cleaning would turn
    // into a space, so it counts as a path.
    writeFile("to-analyze.txt",
              "r maps/a.SC2Map\n"
              "  maps/b c.SC2Map  \n"
              "   \n"
              "r \n"
              " rx\n"
              "rmaps/d.SC2Map\n"
              "r\tmaps/e.SC2Map # tab becomes the space\n"
              "r");
    Configuration configuration;
    EXPECT_EQ(load(configuration), "");
    const std::vector<std::string> first = {"maps/b c.SC2Map", "rx", "rmaps/d.SC2Map", "r"};
    const std::vector<std::string> second = {"maps/a.SC2Map", "maps/e.SC2Map"};
    EXPECT_EQ(configuration.toAnalyze, first);
    EXPECT_EQ(configuration.toAnalyzeR, second);
}

TEST_F(ToAnalyzeFile, IsReadOnlyWhenAsked) {
    writeFile("to-analyze.txt", "maps/a.SC2Map\n");
    Configuration configuration;
    load(configuration, false);
    EXPECT_TRUE(configuration.toAnalyze.empty());
}

}  // namespace
