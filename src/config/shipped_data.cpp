#include "config/shipped_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "model/own_files.h"

#ifndef MAPVANE_SOURCE_DATA_DIR
#define MAPVANE_SOURCE_DATA_DIR ""
#endif

namespace {

// A regular file this process may read; a folder or a dangling link is no file.
bool readableFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(path.c_str(), R_OK) == 0;
}

// The path up to its last "/" (without it); "" for a name without one, "/" for the root.
std::string parentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string installedDataFolder(const std::string& executablePath) {
    if (executablePath.empty()) return {};
    std::string prefix = parentOf(parentOf(executablePath));
    if (prefix == "/") prefix.clear();
    return prefix + "/share/mapvane";
}

ShippedDataFolders shippedDataFolders() {
    ShippedDataFolders result;
    const char* variable = std::getenv(kDataFolderVariable);
    if (variable != nullptr && *variable != '\0') result.folders.emplace_back(variable);
    const std::string installed = installedDataFolder(runningExecutablePath());
    if (!installed.empty()) result.folders.push_back(installed);
    // A program of someone else's (a bot, the Python interpreter) finds the data
    // beside libmapvane: <prefix>/lib/libmapvane.so, <prefix>/share/mapvane.
    const std::string besideLibrary = installedDataFolder(ownCodeFilePath());
    if (!besideLibrary.empty() && besideLibrary != installed) {
        result.folders.push_back(besideLibrary);
    }
    const std::string sourceTree = MAPVANE_SOURCE_DATA_DIR;
    if (!sourceTree.empty()) result.folders.push_back(sourceTree);
    return result;
}

std::string findShippedFile(const std::string& name, const ShippedDataFolders& folders) {
    std::vector<std::string> asked{"."};
    asked.insert(asked.end(), folders.folders.begin(), folders.folders.end());
    return findFirstFile(name, asked);
}

std::string findFirstFile(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + name;
        if (readableFile(path)) return path;
    }
    return {};
}
