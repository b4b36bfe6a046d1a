// The settings store. Two instances exist for the whole run: defaultConfiguration,
// filled from the built-in tables, and fileConfiguration, filled from the settings
// files of the working directory. Readers look in fileConfiguration first and fall
// back to defaultConfiguration. Both are read-only once start-up is over.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// Cell offsets (x0, y0, x1, y1, ...) from a placed object's position; always of even length.
struct FootprintDef {
    std::vector<std::int32_t> coordinates;
};

// Largest footprint offset, in cells, either way: no object covers more than a map,
// and larger offsets would overflow the cell conversions when stamped.
constexpr std::int32_t kMaxFootprintOffset = 256;
constexpr bool isFootprintOffsetInRange(std::int32_t offset) {
    return offset >= -kMaxFootprintOffset && offset <= kMaxFootprintOffset;
}

struct Configuration {
    std::vector<std::string> toAnalyze;
    std::vector<std::string> toAnalyzeR;
    std::vector<std::string> locales;  // preference order, no duplicates
    bool hasOutputSettings = false;
    std::string outputPath;
    std::set<std::string> outputs;  // members of knownOutputs
    std::map<std::string, std::int32_t> intConstants;
    std::map<std::string, float> floatConstants;
    std::map<std::string, std::string> stringConstants;
    std::map<std::string, Color> colors;
    std::vector<std::unique_ptr<FootprintDef>> footprintShapes;  // owns every definition read
    // kind -> object name -> definition (not owning)
    std::map<std::string, std::map<std::string, const FootprintDef*>> footprints;
    // Where the table of the game's own data (game-data.txt) is; empty when none was
    // found. Read by the loader on first use.
    std::string gameDataPath;
};

extern Configuration defaultConfiguration;
extern Configuration fileConfiguration;

// Vocabulary, built once before either configuration is filled.
extern std::vector<std::string> knownLocales;  // 13 codes, "enUS" first
extern std::set<std::string> knownOutputs;     // the names of kOutputOptions (output_options.h)
void buildKnownVocabulary();

// The order in which locales are tried for a map's strings: every code of
// fileConfiguration.locales, then every code of defaultConfiguration.locales. A code
// in both lists appears twice.
std::vector<std::string> localePreferenceOrder();

// Fills an empty configuration with the built-in defaults.
void setDefaults(Configuration& configuration);

// The one way to read a tunable float: file settings, then defaults, else an error and 0.
float getFloatConstant(const std::string& name);

// Six hex digits to a colour; a non-hex digit is fatal.
Color colorFromHex(const std::string& text);

// Reads the settings files of a directory into an empty configuration, game-data.txt
// from it too when it has one.
void loadFromDirectory(const std::string& directory, bool readToAnalyze,
                       Configuration& configuration);
// The start-up settings of fileConfiguration: the settings files of the working
// directory, except that footprints.txt, when the working directory lacks it, is
// read from the first of the data folders that has it (shipped_data.h). One line on
// standard error names the footprints file read, or warns that objects will not be
// stamped.
struct ShippedDataFolders;
void loadStartUpSettings(const ShippedDataFolders& dataFolders, Configuration& configuration);
// The same for the settings files of `folder`, footprints.txt from it or else the
// first data folder that has it; with an empty folder, no settings file at all and
// footprints.txt from the data folders alone (the shipped defaults).
void loadSettingsFolder(const std::string& folder, const ShippedDataFolders& dataFolders,
                        Configuration& configuration);
// The path of a settings file: directory, "/", file name.
std::string settingsPath(const std::string& directory, const std::string& fileName);

// footprints.txt of a directory into the configuration's footprint fields.
void readFootprints(const std::string& directory, Configuration& configuration);
// The same from a footprints file given by its path.
void readFootprintsFile(const std::string& path, Configuration& configuration);
// The footprint of an object by kind, name and rotation in degrees (fileConfiguration only).
// A bound name "*End" stands for every object name ending in "End"; the object's own
// name (its rotated variant, then itself) comes before any pattern.
const FootprintDef* findFootprint(const std::string& kind, const std::string& objectName,
                                  float rotationDegrees);
