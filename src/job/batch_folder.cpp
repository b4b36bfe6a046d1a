#include "job/batch_folder.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "config/configuration.h"
#include "model/log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultOutputFolder = "output";
constexpr const char* kProbeFileName = ".mapvane-write-check";

// One path component that stays inside its folder.
bool isSafeComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::string batchOutputFolder() {
    return fileConfiguration.outputPath.empty() ? kDefaultOutputFolder
                                                : fileConfiguration.outputPath;
}

std::set<std::string> batchOutputOptions() {
    return fileConfiguration.hasOutputSettings ? fileConfiguration.outputs
                                               : defaultConfiguration.outputs;
}

bool prepareOutputFolder(const std::string& folder, std::string& reason) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        reason = failure.message();
        return false;
    }
    if (!fs::is_directory(folder, failure)) {
        reason = "not a folder";
        return false;
    }
    const fs::path probe = fs::path(folder) / kProbeFileName;
    std::ofstream file(probe, std::ios::trunc);
    file << "check\n";
    file.close();
    const bool written = static_cast<bool>(file);
    fs::remove(probe, failure);
    if (!written) reason = "cannot write files in it";
    return written;
}

std::string workFolderFor(const std::string& outputFolder, int index) {
    return (fs::path(outputFolder) / (".work-" + std::to_string(index))).string();
}

std::string uniqueFolderName(FolderNames& names, const std::string& fileSafeName) {
    std::string chosen = fileSafeName;
    for (int suffix = 2; names.used.count(chosen) != 0; ++suffix) {
        chosen = fileSafeName + std::to_string(suffix);
    }
    if (chosen != fileSafeName) {
        logWarning("Map name %s already used, using %s instead.\n", fileSafeName.c_str(),
                   chosen.c_str());
    }
    names.used.insert(chosen);
    return chosen;
}

bool moveIntoPlace(const std::string& workFolder, const std::string& outputFolder,
                   const std::string& name, std::string& reason) {
    if (!isSafeComponent(name)) {
        reason = "the map's folder name is not a safe file name";
        return false;
    }
    const fs::path target = fs::path(outputFolder) / name;
    std::error_code failure;
    fs::create_directories(target, failure);
    if (failure || !fs::is_directory(target)) {
        reason = "could not make the folder " + target.string();
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(workFolder, failure)) {
        fs::rename(entry.path(), target / entry.path().filename(), failure);
        if (failure) {
            reason = "could not move " + entry.path().filename().string() + " into " +
                     target.string() + ": " + failure.message();
            return false;
        }
    }
    if (failure) {
        reason = "could not read " + workFolder + ": " + failure.message();
        return false;
    }
    removeWorkFolder(workFolder);
    return true;
}

void removeWorkFolder(const std::string& workFolder) {
    std::error_code failure;
    fs::remove_all(workFolder, failure);
}
