/*
 * Gives each test its own temporary directory, fills it with settings files and loads them while
 * stderr is captured. Expected messages are written with "@name" and expanded to the same full
 * paths that the loader prints, so tests can compare whole texts without knowing the directory.
 */
#include "settings_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

void SettingsFilesTest::SetUp() {
    directory = makeTempDirectory("settings");
    ASSERT_FALSE(directory.empty());
}

void SettingsFilesTest::TearDown() {
    // With an error code, a file system error during removal does not throw and so cannot fail the
    // test.
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

void SettingsFilesTest::writeFile(const std::string& name, const std::string& content) const {
    // Binary mode keeps line feeds and NUL bytes as given; the stream closes on return, so the
    // content is written out before load reads it.
    std::ofstream file(pathOf(name), std::ios::binary);
    file << content;
}

std::string SettingsFilesTest::pathOf(const std::string& name) const {
    return directory + "/" + name;
}

std::string SettingsFilesTest::load(Configuration& configuration, bool readToAnalyze) const {
    // GoogleTest allows one stderr capture at a time, so a caller must not have its own open
    // around load.
    testing::internal::CaptureStderr();
    loadFromDirectory(directory, readToAnalyze, configuration);
    return testing::internal::GetCapturedStderr();
}

std::string SettingsFilesTest::warning(const std::string& message) const {
    std::string text = "Warning: " + message;
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        std::size_t end = text.find(':', at);
        const std::string path = pathOf(text.substr(at + 1, end - at - 1));
        text.replace(at, end - at, path);
        // Resuming behind the inserted path keeps an '@' in the directory name from being expanded
        // again. With directory /tmp/x, "@output.txt:2" becomes "/tmp/x/output.txt:2"; the colon
        // ends the name.
        at += path.size();
    }
    return text;
}

std::string SettingsFilesTest::warnings(const std::vector<std::string>& messages) const {
    std::string text;
    for (const std::string& message : messages) text += warning(message);
    return text;
}

bool sameColor(const Color& a, const Color& b) {
    constexpr float kTolerance = 1e-4f;
    return std::fabs(a.r - b.r) < kTolerance && std::fabs(a.g - b.g) < kTolerance &&
           std::fabs(a.b - b.b) < kTolerance;
}
