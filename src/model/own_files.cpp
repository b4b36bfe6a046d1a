/*
 * Asks Linux for both paths, one through /proc and one through the dynamic loader.
 */
#include "model/own_files.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

namespace mapvane_internal {

std::string runningExecutablePath() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error, so a completely filled buffer counts as failure.
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
    path.resize(static_cast<size_t>(length));
    return path;
}

std::string ownCodeFilePath() {
    Dl_info info{};
    // This function's own address picks out the file it was loaded from.
    if (dladdr(reinterpret_cast<void*>(&ownCodeFilePath), &info) == 0 || !info.dli_fname) {
        return {};
    }
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved) == nullptr) return {};
    return resolved;
}

}  // namespace mapvane_internal
