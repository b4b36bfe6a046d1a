// The settings store. A Configuration holds what settings files say; the built-in
// defaults are one more, constant for the whole run (builtInDefaults). Readers look in
// the settings a map was loaded with first (MapAnalysis::settings) and fall back to the
// defaults. A Configuration shared with maps is never changed again: two analyses
// with different settings may run at once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace mapvane_internal {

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

// Vocabulary, constant; built on first use (thread-safe).
const std::vector<std::string>& knownLocales();  // 13 codes, "enUS" first
const std::set<std::string>& knownOutputs();     // the names of kOutputOptions (output_options.h)

// The built-in defaults (setDefaults), constant; built on first use (thread-safe).
const Configuration& builtInDefaults();

// The program's settings: those of the working directory (loadStartUpSettings with
// the shipped data folders), read on the first call, which the program makes at
// start-up, and never changed after. Thread-safe.
const std::shared_ptr<const Configuration>& startUpSettings();

// The order in which locales are tried for a map's strings: every code of
// settings.locales, then every code of the defaults. A code in both lists appears twice.
std::vector<std::string> localePreferenceOrder(const Configuration& settings);

// Fills an empty configuration with the built-in defaults.
void setDefaults(Configuration& configuration);

// The one way to read a tunable float: settings, then the defaults, else an error and 0.
float getFloatConstant(const Configuration& settings, const std::string& name);

// Six hex digits to a colour; a non-hex digit is fatal.
Color colorFromHex(const std::string& text);

// Reads the settings files of a directory into an empty configuration, game-data.txt
// from it too when it has one.
void loadFromDirectory(const std::string& directory, bool readToAnalyze,
                       Configuration& configuration);
// The start-up settings (startUpSettings): the settings files of the working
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
// The footprint of an object by kind, name and rotation in degrees (settings only: the
// defaults have none).
// A bound name "*End" stands for every object name ending in "End"; the object's own
// name (its rotated variant, then itself) comes before any pattern.
const FootprintDef* findFootprint(const Configuration& settings, const std::string& kind,
                                  const std::string& objectName, float rotationDegrees);

}  // namespace mapvane_internal
