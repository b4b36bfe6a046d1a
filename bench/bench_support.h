// What the analysis benchmarks share besides their command line: a scratch working
// folder with the settings read, and the figures kept apart from the analysis' own
// messages.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/configuration.h"

// A new folder under /tmp, made the working folder so that no settings file of the
// folder the benchmark was started from is read; empty when it cannot be made.
inline std::string freshWorkingDirectory() {
    char pattern[] = "/tmp/mapvane-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr || chdir(made) != 0) return "";
    return made;
}

// freshWorkingDirectory, then the program's settings as the program reads them: the
// defaults, then `settingsFolder`. Empty, with a message, when the folder cannot be
// made.
inline std::string benchWorkingDirectory(const std::string& settingsFolder) {
    const std::string workingDirectory = freshWorkingDirectory();
    if (workingDirectory.empty()) {
        std::fprintf(stderr, "cannot make a temporary working directory\n");
        return "";
    }
    buildKnownVocabulary();
    setDefaults(defaultConfiguration);
    loadFromDirectory(settingsFolder, true, fileConfiguration);
    return workingDirectory;
}

// The analysis' own messages would bury the figures: standard output goes to
// /dev/null, the figures to the stream returned (the original standard output).
inline FILE* reportStream() {
    FILE* report = fdopen(dup(STDOUT_FILENO), "w");
    std::fflush(stdout);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return report;
    return report;
}
