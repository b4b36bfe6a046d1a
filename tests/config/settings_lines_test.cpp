#include "config/settings_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "settings_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

struct TokenStep {
    const char* delimiters;
    bool expectToken;
    const char* token;
};

struct TokenizeCase {
    const char* text;
    std::vector<TokenStep> steps;
};

TEST(NextToken, SplitsWithTheDelimiterSetOfEachStep) {
    const std::vector<TokenizeCase> cases = {
        // The constants grammar: type, name up to "=", value, nothing more.
        {"float a = 1 ",
         {{" ", true, "float"}, {"=", true, "a "}, {" ", true, "1"}, {" ", false, ""}}},
        {"float a=1", {{" ", true, "float"}, {"=", true, "a"}, {" ", true, "1"}, {" ", false, ""}}},
        // Leading delimiters are skipped, and a run of them ends a token.
        {"   a    b ", {{" ", true, "a"}, {" ", true, "b"}, {" ", false, ""}}},
        // Exactly one delimiter is consumed: the next split sees the second "=".
        {"a==b", {{"=", true, "a"}, {" ", true, "=b"}}},
        // Once only delimiters remain, no set finds a token any more.
        {"a   ", {{" ", true, "a"}, {" ", false, ""}, {"=", false, ""}}},
        {"", {{" ", false, ""}}},
        {"1, 2,,3", {{" ,", true, "1"}, {" ,", true, "2"}, {" ,", true, "3"}, {" ,", false, ""}}},
        // A token runs to the end of the text when no delimiter follows.
        {"x=y", {{" ", true, "x=y"}, {" ", false, ""}}},
    };
    for (const TokenizeCase& testCase : cases) {
        LineTokens tokens{testCase.text};
        for (std::size_t step = 0; step < testCase.steps.size(); ++step) {
            const TokenStep& expected = testCase.steps[step];
            std::string token;
            const bool found = nextToken(tokens, expected.delimiters, token);
            EXPECT_EQ(found, expected.expectToken) << testCase.text << " step " << step;
            if (found && expected.expectToken) {
                EXPECT_EQ(token, expected.token) << testCase.text;
            }
        }
    }
}

TEST(CleanSettingsLine, DropsCommentsAndTurnsControlSpacesIntoSpaces) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"int a = 1 # a comment", "int a = 1 "},
        {"# only a comment\n", ""},
        {"\tint\ta\r\n", " int a  "},
        {"a#b#c", "a"},
        {"no change", "no change"},
    };
    for (const auto& [raw, cleaned] : cases) EXPECT_EQ(cleanSettingsLine(raw), cleaned) << raw;
}

TEST(TrimSpaces, RemovesOnlySpacesAtBothEnds) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  a b  ", "a b"}, {"    ", ""}, {"", ""}, {"\ta\t ", "\ta\t"}, {"x", "x"},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(trimSpaces(text), trimmed) << text;
}

struct SeenLine {
    std::string text;
    int number;
    bool operator==(const SeenLine& other) const {
        return text == other.text && number == other.number;
    }
};

void PrintTo(const SeenLine& line, std::ostream* out) {
    *out << line.number << ":[" << line.text.size() << " chars] " << line.text.substr(0, 20);
}

class SettingsLineReading : public SettingsFilesTest {
  protected:
    std::vector<SeenLine> readLines(const std::string& content) {
        writeFile("lines.txt", content);
        std::vector<SeenLine> seen;
        forEachSettingsLine(pathOf("lines.txt"), [&](const std::string& line, int number) {
            seen.push_back({line, number});
        });
        return seen;
    }
};

TEST_F(SettingsLineReading, CountsEveryPieceOfALongLineAsALine) {
    struct Case {
        std::string content;
        std::vector<SeenLine> expected;
    };
    const std::string longest(1022, 'a');  // with its line feed exactly one piece
    const std::vector<Case> cases = {
        {"one\ntwo", {{"one ", 1}, {"two", 2}}},
        {longest + "\nnext\n", {{longest + " ", 1}, {"next ", 2}}},
        // One character more and the line feed becomes a piece of its own.
        {longest + "b\nnext\n", {{longest + "b", 1}, {" ", 2}, {"next ", 3}}},
        {std::string(2500, 'c') + "\nafter\n",
         {{std::string(1023, 'c'), 1},
          {std::string(1023, 'c'), 2},
          {std::string(454, 'c') + " ", 3},
          {"after ", 4}}},
        // A comment ends with its piece: the rest of a long comment line is read as text.
        {"#" + std::string(1100, 'd') + "\n", {{"", 1}, {std::string(78, 'd') + " ", 2}}},
    };
    for (const Case& testCase : cases) EXPECT_EQ(readLines(testCase.content), testCase.expected);
}

TEST_F(SettingsLineReading, EndsAPieceAtItsFirstNulByte) {
    const std::vector<SeenLine> expected = {{"ab", 1}, {"next ", 2}};
    EXPECT_EQ(readLines(std::string("ab\0cd\nnext\n", 11)), expected);
}

TEST_F(SettingsLineReading, ReportsAMissingFileOnlyByItsResult) {
    testing::internal::CaptureStderr();
    const bool opened = forEachSettingsLine(
        pathOf("absent.txt"), [](const std::string&, int) { ADD_FAILURE() << "no line expected"; });
    EXPECT_FALSE(opened);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SettingsLineReading, RefusesAFolderInsteadOfLoopingForever) {
    // A directory opens as a file but never reaches end of file.
    std::filesystem::create_directory(pathOf("folder.txt"));
    int lines = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(
        forEachSettingsLine(pathOf("folder.txt"), [&](const std::string&, int) { ++lines; }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Skipped the settings file " +
                                                          pathOf("folder.txt") +
                                                          ": it is not a regular file.\n");
    EXPECT_EQ(lines, 0);
}

}  // namespace
