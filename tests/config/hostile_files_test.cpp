// Whatever the settings files hold, reading them ends normally.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "settings_fixture.h"

namespace {

const char* const kSettingsFiles[] = {"to-analyze.txt", "locales.txt", "constants.txt",
                                      "footprints.txt", "colors.txt",  "output.txt"};

// Deterministic bytes of every value, NUL and bytes >= 128 included, with a few
// line feeds, braces and format directives mixed in.
std::string junkBytes(std::size_t size, std::uint32_t seed) {
    const char sprinkles[] = {'\n', '{', '}', '#', '=', ',', '%', 's', 'n', ' ', '\t', '\r'};
    std::string bytes;
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        const std::uint32_t pick = state >> 24;
        bytes.push_back(pick % 4 == 0 ? sprinkles[(pick / 4) % sizeof sprinkles]
                                      : static_cast<char>(pick));
    }
    return bytes;
}

class HostileSettingsFiles : public SettingsFilesTest {};

TEST_F(HostileSettingsFiles, BinaryJunkIsReadToTheEnd) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        for (const char* name : kSettingsFiles) writeFile(name, junkBytes(20000, seed));
        Configuration configuration;
        load(configuration);
        for (const auto& names : configuration.footprints) {
            for (const auto& bound : names.second) {
                EXPECT_EQ(bound.second->coordinates.size() % 2, 0u);
            }
        }
    }
}

TEST_F(HostileSettingsFiles, FormatDirectivesInTokensArePrintedAsText) {
    writeFile("constants.txt", "%n%s%x = 1\nint %s%n = 2\n");
    Configuration configuration;
    EXPECT_EQ(load(configuration),
              warning("Invalid constant type '%n%s%x' at @constants.txt:1, ignoring.\n"));
    EXPECT_EQ(configuration.intConstants.at("%s%n"), 2);
}

TEST_F(HostileSettingsFiles, AHundredThousandLinesAreAllCounted) {
    constexpr int kLines = 100000;
    std::string constants;
    std::string footprints;
    for (int line = 1; line <= kLines; ++line) {
        constants += "int n = " + std::to_string(line) + "\n";
        footprints += line % 4 == 1   ? "unit U" + std::to_string(line) + "\n"
                      : line % 4 == 2 ? "{\n"
                      : line % 4 == 3 ? "0 0\n"
                                      : "}\n";
    }
    writeFile("constants.txt", constants);
    writeFile("footprints.txt", footprints);
    writeFile("colors.txt", std::string(kLines, '\n'));
    Configuration configuration;
    const std::string stderrText = load(configuration);
    EXPECT_EQ(configuration.intConstants.at("n"), kLines);
    EXPECT_NE(stderrText.find("Constant 'n' being redefined at " + pathOf("constants.txt") +
                              ":100000.\n"),
              std::string::npos);
    EXPECT_EQ(configuration.footprints.at("unit").size(), static_cast<std::size_t>(kLines / 4));
}

}  // namespace
