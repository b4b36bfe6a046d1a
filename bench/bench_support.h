// What the analysis benchmarks share besides their command line: a scratch working
// folder, the settings read, and the figures kept apart from the analysis' own
// messages.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/configuration.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

// A new folder under /tmp, made the working folder so that no settings file of the
// folder the benchmark was started from is read; empty when it cannot be made.
inline std::string freshWorkingDirectory() {
    char pattern[] = "/tmp/mapvane-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr || chdir(made) != 0) return "";
    return made;
}

// freshWorkingDirectory. Empty, with a message, when the folder cannot be made.
inline std::string benchWorkingDirectory() {
    const std::string workingDirectory = freshWorkingDirectory();
    if (workingDirectory.empty()) {
        std::fprintf(stderr, "cannot make a temporary working directory\n");
        return "";
    }
    return workingDirectory;
}

// The settings as the program reads them from `settingsFolder`, over the defaults.
inline std::shared_ptr<const Configuration> benchSettings(const std::string& settingsFolder) {
    auto settings = std::make_shared<Configuration>();
    loadFromDirectory(settingsFolder, true, *settings);
    return settings;
}

// The analysis' own messages would bury the figures: standard output goes to
// /dev/null, the figures to the stream returned (the original standard output).
inline FILE* reportStream() {
    FILE* report = fdopen(dup(STDOUT_FILENO), "w");
    std::fflush(stdout);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return report;
    return report;
}

// Seconds the work takes on the steady clock.
inline double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Milliseconds the work takes; `succeeded` stays true only while every work does.
inline double millisecondsOf(const std::function<bool()>& work, bool& succeeded) {
    bool done = false;
    const double seconds = secondsOf([&] { done = work(); });
    succeeded = done && succeeded;
    return seconds * 1000.0;
}

// The median: the middle value, or the mean of the two middle ones.
inline double medianOf(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}
