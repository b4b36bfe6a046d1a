#include "config/configuration.h"
#include "config/settings_readers.h"

std::string settingsPath(const std::string& directory, const std::string& fileName) {
    return directory + "/" + fileName;
}

void loadFromDirectory(const std::string& directory, bool readToAnalyze,
                       Configuration& configuration) {
    configuration.hasOutputSettings = false;
    if (readToAnalyze) readToAnalyzeFile(settingsPath(directory, "to-analyze.txt"), configuration);
    readLocalesFile(settingsPath(directory, "locales.txt"), configuration);
    readConstantsFile(settingsPath(directory, "constants.txt"), configuration);
    readFootprints(directory, configuration);
    readColorsFile(settingsPath(directory, "colors.txt"), configuration);
    readOutputFile(settingsPath(directory, "output.txt"), configuration);
}
