// Whatever the settings files hold, reading them ends normally.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "config/settings_lines.h"
#include "settings_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// The names that the junk test and the unreadable-file test go through one by one.
const char* const kSettingsFiles[] = {"to-analyze.txt", "locales.txt", "constants.txt",
                                      "footprints.txt", "colors.txt",  "output.txt"};

// Deterministic bytes of every value, NUL and bytes >= 128 included, with a few
// line feeds, braces and format directives mixed in.
std::string junkBytes(std::size_t size, std::uint32_t seed) {
    const char sprinkles[] = {'\n', '{', '}', '#', '=', ',', '%', 's', 'n', ' ', '\t', '\r'};
    std::string bytes;
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps at 32 bits, so a seed gives the same bytes on every run. The
        // pick comes from the top byte because the low bits of such a generator repeat after short
        // periods.
        state = state * 1664525u + 1013904223u;
        const std::uint32_t pick = state >> 24;
        // A pick divisible by 4 selects a sprinkle: 40 gives index 10, the tab. Other picks pass
        // through, so 41 becomes ')'.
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
        // The warnings are not compared, since the point is that the load returns; the loop below
        // then checks what was kept.
        load(configuration);
        for (const auto& names : configuration.footprints) {
            for (const auto& bound : names.second) {
                // Coordinates are stored as x, y pairs, so even junk must never leave half a pair
                // behind.
                EXPECT_EQ(bound.second->coordinates.size() % 2, 0u);
            }
        }
    }
}

TEST_F(HostileSettingsFiles, FormatDirectivesInTokensArePrintedAsText) {
    // Used as a printf format, these tokens would consume arguments that were never passed, so
    // they must come out unchanged in the warning. The second line is valid, and its name keeps
    // the percent signs.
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
    // Every constant once, but the last line names the first again: the one warning
    // names line 100000.
    for (int line = 1; line <= kLines; ++line) {
        constants += "int n" + std::to_string(line < kLines ? line : 1) + " = " +
                     std::to_string(line) + "\n";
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
    EXPECT_EQ(configuration.intConstants.at("n1"), kLines);
    EXPECT_EQ(configuration.intConstants.size(), static_cast<std::size_t>(kLines - 1));
    EXPECT_NE(stderrText.find("Constant 'n1' being redefined at " + pathOf("constants.txt") +
                              ":100000.\n"),
              std::string::npos);
    EXPECT_EQ(configuration.footprints.at("unit").size(), static_cast<std::size_t>(kLines / 4));
}

// A settings file of bad lines, up to its size bound, says twenty warnings of each
// kind and how many more were left out; before, one line each (some 60 MB for a
// 16 MB file).
TEST_F(HostileSettingsFiles, AMillionBadLinesSayTwentyWarningsOfEachKind) {
    constexpr int kLines = 1000000;
    std::string constants;
    std::string colors;
    for (int line = 0; line < kLines; ++line) {
        constants += line % 2 ? "float\n" : "bad n = 1\n";
        colors += "x\n";
    }
    writeFile("constants.txt", constants);
    writeFile("colors.txt", colors);
    Configuration configuration;
    const std::string said = load(configuration);
    EXPECT_LT(said.size(), 8000u) << said.substr(0, 2000);
    for (const std::string line :
         {"Warning: 499980 more warnings like \"Invalid constant type '...' at ...:..., "
          "ignoring.\" were left out.\n",
          "Warning: 499980 more warnings like \"Expected a constant name at ...:..., ignoring "
          "line.\" were left out.\n",
          "Warning: 999980 more warnings like \"Expected a color at ...:..., ignoring line.\" "
          "were left out.\n"}) {
        EXPECT_NE(said.find(line), std::string::npos) << line << said.substr(0, 2000);
    }
}

struct UnreadableCase {
    const char* what;
    // Puts the obstacle at the path, which must be free when this runs.
    std::function<void(const std::string& path)> make;
    const char* reason;
};

// Each settings file's name taken by what is no settings file: reading the settings
// skips it with a warning, at once, and reads nothing from it. Before, a pipe or a
// link to /dev/zero stalled the start-up for ever.
TEST_F(HostileSettingsFiles, APipeADeviceAFolderOrAHugeFileIsSkippedWithAWarning) {
    namespace fs = std::filesystem;
    const std::vector<UnreadableCase> cases = {
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a link to /dev/zero",
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         "it is not a regular file"},
        {"a folder", [](const std::string& path) { fs::create_directory(path); },
         "it is not a regular file"},
        {"a file over the size bound",
         [](const std::string& path) {
             // Starts with a valid constant, so that reading even the beginning of constants.txt
             // would show up in intConstants.
             std::ofstream(path) << "int n = 1\n";
             // One byte past the bound, the smallest size that is too large.
             fs::resize_file(path, static_cast<std::uintmax_t>(kMaxSettingsFileSize) + 1);
         },
         "it is larger than 16777216 bytes"},
    };
    for (const UnreadableCase& c : cases) {
        for (const char* name : kSettingsFiles) {
            SCOPED_TRACE(std::string(c.what) + " named " + name);
            const std::string path = pathOf(name);
            // Frees the name for the obstacle. For a symbolic link this removes the link and not
            // its target.
            fs::remove_all(path);
            c.make(path);
            Configuration configuration;
            // The load runs on its own thread so that this one can notice when it hangs. The
            // future's destructor waits for that thread, so a blocked read has to be released
            // before the test can end.
            std::future<std::string> said =
                std::async(std::launch::async, [&] { return load(configuration); });
            if (said.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
                // Ends the read the fault left waiting, so that the test can end.
                close(open(path.c_str(), O_WRONLY | O_NONBLOCK));
                // Records the failure without leaving the test, so the result is still collected
                // below.
                ADD_FAILURE() << "reading the settings blocked";
            }
            // Exactly one warning is expected, which also shows that the five absent files stay
            // silent.
            EXPECT_EQ(said.get(), warning(std::string("Skipped the settings file @") + name + ": " +
                                          c.reason + ".\n"));
            EXPECT_TRUE(configuration.intConstants.empty());
            fs::remove_all(path);
        }
    }
}

}  // namespace
