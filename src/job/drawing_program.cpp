/*
 * Finds the drawing program and replaces the running process with it. The path is worked out
 * afresh for each hand-over, and an environment variable set to an empty string counts as unset.
 */
#include "job/drawing_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "model/own_files.h"

namespace mapvane_internal {

std::string drawingProgramPath() {
    if (const char* named = std::getenv(kDrawingProgramVariable)) {
        if (*named != '\0') return named;
    }
    const std::string self = runningExecutablePath();
    if (self.empty()) return kDrawingProgram;
    return (std::filesystem::path(self).parent_path() / kDrawingProgram).string();
}

std::string handOverToDrawingProgram(char** argv) {
    const std::string program = drawingProgramPath();
    // The first entry points into program's own buffer, so program has to stay alive and unchanged
    // until execv.
    std::vector<char*> arguments{const_cast<char*>(program.c_str())};
    for (char** argument = argv + 1; *argument != nullptr; ++argument)
        arguments.push_back(*argument);
    arguments.push_back(nullptr);
    execv(program.c_str(), arguments.data());
    // Reached only when execv failed, since a successful call never returns.
    return "cannot start " + program + ": " + std::strerror(errno);
}

}  // namespace mapvane_internal
