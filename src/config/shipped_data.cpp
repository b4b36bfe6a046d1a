#include "config/shipped_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "model/own_files.h"

namespace mapvane_internal {

#ifndef MAPVANE_SOURCE_DATA_DIR
#define MAPVANE_SOURCE_DATA_DIR ""
#endif
// From the install's bin/ and lib/ folders to its data folder (set by the build).
#ifndef MAPVANE_BINDIR_TO_DATA
#define MAPVANE_BINDIR_TO_DATA "../share/mapvane"
#endif
#ifndef MAPVANE_LIBDIR_TO_DATA
#define MAPVANE_LIBDIR_TO_DATA "../share/mapvane"
#endif

namespace {

// A regular file this process may read; a folder or a dangling link is no file.
bool readableFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(path.c_str(), R_OK) == 0;
}

}  // namespace

std::string folderBeside(const std::string& codePath, const std::string& relative) {
    if (codePath.empty()) return {};
    std::string folder =
        (std::filesystem::path(codePath).parent_path() / relative).lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string installedDataFolder(const std::string& executablePath) {
    return folderBeside(executablePath, MAPVANE_BINDIR_TO_DATA);
}

std::string libraryDataFolder(const std::string& libraryPath) {
    return folderBeside(libraryPath, MAPVANE_LIBDIR_TO_DATA);
}

ShippedDataFolders shippedDataFolders() {
    ShippedDataFolders result;
    const char* variable = std::getenv(kDataFolderVariable);
    if (variable != nullptr && *variable != '\0') result.folders.emplace_back(variable);
    const std::string installed = installedDataFolder(runningExecutablePath());
    if (!installed.empty()) result.folders.push_back(installed);
    // A program of someone else's (a bot, the Python interpreter) finds the data
    // from libmapvane's folder: <prefix>/lib/<arch>/libmapvane.so.0, <prefix>/share/mapvane.
    const std::string besideLibrary = libraryDataFolder(ownCodeFilePath());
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

}  // namespace mapvane_internal
