#include <string>

#include "config/configuration.h"
#include "config/settings_readers.h"
#include "config/shipped_data.h"
#include "model/log.h"

namespace {

// The folders named in the warning, as a user would look for them.
std::string listOfPlacesSearched(const ShippedDataFolders& folders) {
    std::string places = "the working directory";
    for (const std::string& folder : folders.folders) places += ", " + folder;
    return places;
}

// The settings files of `directory`, with footprints.txt read from footprintsPath
// (none when it is empty).
void loadSettingsFiles(const std::string& directory, const std::string& footprintsPath,
                       bool readToAnalyze, Configuration& configuration) {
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
    loadSettingsFiles(directory, settingsPath(directory, "footprints.txt"), readToAnalyze,
                      configuration);
}

void loadStartUpSettings(const ShippedDataFolders& folders, Configuration& configuration) {
    const std::string footprints = findShippedFile("footprints.txt", folders);
    if (footprints.empty()) {
        logWarning("No footprints.txt in %s: placed objects will not be stamped.\n",
                   listOfPlacesSearched(folders).c_str());
    } else {
        logNote("Footprints read from %s\n", footprints.c_str());
    }
    loadSettingsFiles(".", footprints, true, configuration);
}
