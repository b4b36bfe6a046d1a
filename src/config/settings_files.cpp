/*
 * Finds the settings files and fills a Configuration from them. loadSettingsFolder looks for
 * footprints.txt and game-data.txt in the settings folder and then in the data folders, while
 * loadFromDirectory asks its one directory alone. Both hand over to loadSettingsFiles, which runs
 * the readers on one folder. startUpSettings does this for the working directory on its first call
 * and shares the result from then on.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/configuration.h"
#include "config/settings_readers.h"
#include "config/shipped_data.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

// The folders named in the warning, as a user would look for them.
std::string listOfPlacesSearched(const std::string& settingsFolder,
                                 const ShippedDataFolders& folders) {
    // An empty settings folder adds nothing, and the first data folder then gets no comma before
    // it. With "." and the data folder "/a" the text is "the working directory, /a".
    std::string places = settingsFolder == "." ? "the working directory" : settingsFolder;
    for (const std::string& folder : folders.folders) {
        places += (places.empty() ? "" : ", ") + folder;
    }
    return places;
}

// The first of the settings folder and the data folders that holds the file.
std::string findDataFile(const char* name, const std::string& settingsFolder,
                         const ShippedDataFolders& dataFolders) {
    std::vector<std::string> folders;
    // An empty folder must stay out of the list: findFirstFile would join it to "/footprints.txt",
    // a file at the root.
    if (!settingsFolder.empty()) folders.push_back(settingsFolder);
    folders.insert(folders.end(), dataFolders.folders.begin(), dataFolders.folders.end());
    return findFirstFile(name, folders);
}

// The settings files of `directory`, with footprints.txt read from footprintsPath
// (none when it is empty).
void loadSettingsFiles(const std::string& directory, const std::string& footprintsPath,
                       bool readToAnalyze, Configuration& configuration) {
    // Cleared before the readers run, so that a value from an earlier load into the same
    // configuration does not carry over.
    configuration.hasOutputSettings = false;
    if (readToAnalyze) readToAnalyzeFile(settingsPath(directory, "to-analyze.txt"), configuration);
    readLocalesFile(settingsPath(directory, "locales.txt"), configuration);
    readConstantsFile(settingsPath(directory, "constants.txt"), configuration);
    if (!footprintsPath.empty()) readFootprintsFile(footprintsPath, configuration);
    readColorsFile(settingsPath(directory, "colors.txt"), configuration);
    readOutputFile(settingsPath(directory, "output.txt"), configuration);
}

}  // namespace

std::string settingsPath(const std::string& directory, const std::string& fileName) {
    return directory + "/" + fileName;
}

void loadFromDirectory(const std::string& directory, bool readToAnalyze,
                       Configuration& configuration) {
    // Only the path is kept here, and it is empty when the directory has no such file.
    configuration.gameDataPath = findFirstFile("game-data.txt", {directory});
    loadSettingsFiles(directory, settingsPath(directory, "footprints.txt"), readToAnalyze,
                      configuration);
}

void loadStartUpSettings(const ShippedDataFolders& folders, Configuration& configuration) {
    loadSettingsFolder(".", folders, configuration);
}

const std::shared_ptr<const Configuration>& startUpSettings() {
    // A function-local static is initialised once, even when several threads call at the same
    // time. Later changes to the files or to MAPVANE_DATA are therefore not seen by this process.
    static const std::shared_ptr<const Configuration> settings = [] {
        auto loaded = std::make_shared<Configuration>();
        loadStartUpSettings(shippedDataFolders(), *loaded);
        return std::shared_ptr<const Configuration>(std::move(loaded));
    }();
    return settings;
}

void loadSettingsFolder(const std::string& folder, const ShippedDataFolders& dataFolders,
                        Configuration& configuration) {
    // Both searches come before the warnings, since the wording depends on which of the two files
    // is missing.
    const std::string footprints = findDataFile("footprints.txt", folder, dataFolders);
    configuration.gameDataPath = findDataFile("game-data.txt", folder, dataFolders);
    const std::string places = listOfPlacesSearched(folder, dataFolders);
    if (configuration.gameDataPath.empty() && footprints.empty()) {
        logWarning(
            "No footprints.txt or game-data.txt in %s: placed objects will not be "
            "stamped.\n",
            places.c_str());
    } else if (configuration.gameDataPath.empty()) {
        logWarning(
            "No game-data.txt in %s: only the objects footprints.txt names will be "
            "stamped.\n",
            places.c_str());
    } else if (footprints.empty()) {
        logWarning(
            "No footprints.txt in %s: placed objects are stamped by the game's data "
            "alone.\n",
            places.c_str());
    }
    if (!footprints.empty()) {
        logNote("Footprints read from %s\n", footprints.c_str());
    }
    // Without a settings folder only the footprints are read, and the other fields,
    // hasOutputSettings among them, stay as they were. Going on would ask settingsPath for names
    // such as "/locales.txt".
    if (folder.empty()) {
        if (!footprints.empty()) readFootprintsFile(footprints, configuration);
        return;
    }
    loadSettingsFiles(folder, footprints, true, configuration);
}

}  // namespace mapvane_internal
