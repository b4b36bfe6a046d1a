// The built-in settings: the vocabulary of locales and output options, and every
// default a settings file may override.
#include <utility>

#include "config/configuration.h"
#include "config/output_options.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

struct FloatDefault {
    const char* name;
    float value;
};

// Every tunable float, its default and what it changes.
const FloatDefault kFloatDefaults[] = {
    {"defaultMineralAmount", 1500.0f},             // amount of a mineral field that states none
    {"defaultGeyserAmount", 2500.0f},              // amount of a geyser that states none
    {"opennessRenderMax", 14.0f},                  // openness.png (not the window) ends here
    {"baseAvgOpennessNeighborhoodRadius", 12.0f},  // kept for settings files; not read
    // least influence a base needs to be taken as a natural or third
    {"minInfluenceToConsiderNatOrThird", 47.0f},
    // a node whose passage width is below this is a choke candidate
    {"chokeDetectionThreshold", 12.0f},
    // largest distance allowed between two choke candidates of one start location
    {"chokeDetectionAgreement", 7.0f},
    // cells closer than this to the main choke are not counted as space in main
    {"spaceInMainChokeRadius", 8.0f},
    // mineral fields with less than this are walls: no base is made of them or takes them
    {"mineralWallMaxAmount", 100.0f},
    // Regions (analysis/regions.h): where two growing regions meet they merge while
    // the smaller has fewer cells than this,
    {"regionMergeCells", 60.0f},
    // or its clearest cell is nearer an obstacle than this (cells),
    {"regionMergeClearance", 4.0f},
    // or the meeting cell is at least this share as clear as the lower of their peaks
    {"regionMergeRatio", 0.9f},
    // ramps (analysis/ramps.h) reach this many cells from their step over unbuildable ground
    {"rampReach", 8.0f},
    // The map maker's check (analysis/map_checks.h, docs/checks.md): an object's
    // partner may lie this far off its image under the map's symmetry (cells),
    {"checkSymmetryShift", 1.0f},
    // and this many layer cells differing from their image together warn;
    {"checkSymmetryClusterCells", 8.0f},
    {"checkMapSideMax", 160.0f},       // a longer playable side (cells) warns
    {"checkCliffLevelsMax", 5.0f},     // more height levels in use fail
    {"checkBasesPerPlayerMin", 6.0f},  // fewer bases per start location warn
    // town hall to town hall by ground, Probe seconds at Faster: a shorter pair warns
    {"checkRushMinSeconds", 38.0f},
    {"checkMainMinCells", 600.0f},       // a main with fewer Buildable cells warns
    {"checkMainSizeSpread", 0.1f},       // mains further apart in size (share of the largest) warn
    {"checkSiegeRange", 13.0f},          // a sieged tank's range, cells
    {"checkSiegeHigherCellsMax", 0.0f},  // more cells above a held base in that range warn
    {"checkCliffEntriesMax", 1.0f},      // more cliff crossings into a main warn
    // the nearest mineral field from a base's hall spot lies from (inclusive) to (exclusive)
    {"checkMineralNearMin", 6.0f},
    {"checkMineralNearMax", 7.0f},
    // and every geyser from to (inclusive) cells, or the line warns
    {"checkGeyserMin", 7.0f},
    {"checkGeyserMax", 8.5f},
    {"influenceWeightGround", 0.7f},  // kept for settings files; not read
    {"influenceWeightCWalk", 0.1f},   // kept for settings files; not read
    {"influenceWeightAir", 0.2f},     // kept for settings files; not read
};

// How a default colour is given: components, a copy of one stored earlier, or hex text.
struct ColorDefault {
    const char* name;
    Color value;
    const char* copyOf;   // non-null: take the colour stored under this name
    const char* hexText;  // non-null: convert with colorFromHex
};

// In storing order: a copy names a colour above it.
const ColorDefault kColorDefaults[] = {
    {"defaultTxtFg", {1.0f, 1.0f, 1.0f}, nullptr, nullptr},
    {"defaultTxtBg", {0.0f, 0.0f, 0.0f}, nullptr, nullptr},
    {"footerTxtFg", {}, "defaultTxtFg", nullptr},
    {"footerTxtBg", {}, "defaultTxtBg", nullptr},
    // The window's read-out colours: ground magenta, cliff walking yellow, air cyan.
    {"shortestPathGround", {1.0f, 0.0f, 1.0f}, nullptr, nullptr},
    {"shortestPathCWalk", {1.0f, 1.0f, 0.0f}, nullptr, nullptr},
    {"shortestPathAir", {0.0f, 1.0f, 1.0f}, nullptr, nullptr},
    {"influence1", {1.0f, 1.0f, 0.0f}, nullptr, nullptr},
    {"influence2", {0.5f, 0.5f, 1.0f}, nullptr, nullptr},
    {"terrainElev0", {0.0f, 0.0f, 0.0f}, nullptr, nullptr},
    {"terrainElev1", {0.25f, 0.25f, 0.25f}, nullptr, nullptr},
    {"terrainElev2", {0.45f, 0.45f, 0.45f}, nullptr, nullptr},
    {"terrainElev3", {0.7f, 0.7f, 0.7f}, nullptr, nullptr},
    {"terrainElev4", {0.9f, 0.8f, 0.5f}, nullptr, nullptr},
    {"pathingBlocked", {0.7f, 0.0f, 0.0f}, nullptr, nullptr},
    {"pathingClear", {0.0f, 0.7f, 0.0f}, nullptr, nullptr},
    {"destruct", {0.1f, 0.1f, 0.8f}, nullptr, nullptr},
    {"LoSB", {0.3f, 0.7f, 0.0f}, nullptr, nullptr},
    {"mainChoke", {1.0f, 1.0f, 0.0f}, nullptr, nullptr},
    {"regMinerals", {0.0f, 1.0f, 1.0f}, nullptr, nullptr},
    {"HYMinerals", {0.8f, 0.8f, 0.0f}, nullptr, nullptr},
    {"regGeyser", {1.0f, 1.0f, 1.0f}, nullptr, nullptr},
    {"watchTower", {0.8f, 1.0f, 0.0f}, nullptr, nullptr},
    {"watchTowerRadius", {1.0f, 1.0f, 1.0f}, nullptr, nullptr},
    {"startLocation", {1.0f, 1.0f, 1.0f}, nullptr, nullptr},
    {"baseClass-semiIsland", {0.2f, 0.6f, 1.0f}, nullptr, nullptr},
    {"baseClass-island", {0.2f, 0.6f, 1.0f}, nullptr, nullptr},
    {"baseClass-natural", {0.7f, 1.0f, 0.7f}, nullptr, nullptr},
    {"baseClass-third", {1.0f, 0.7f, 0.7f}, nullptr, nullptr},
    // The rendered bases picture also shows mains and bases of no role.
    {"baseClass-main", {1.0f, 0.85f, 0.2f}, nullptr, nullptr},
    {"baseClass-none", {0.6f, 0.6f, 0.6f}, nullptr, nullptr},
    {"spaceInMain", {1.0f, 1.0f, 0.8f}, nullptr, nullptr},
    // Town-hall spots are outlined in their base's role colour; walls are drawn in these.
    {"wallBuilding", {1.0f, 0.45f, 0.0f}, nullptr, nullptr},
    {"wallGap", {1.0f, 0.0f, 1.0f}, nullptr, nullptr},
    {"opennessLow", {}, nullptr, "e86419"},
    {"opennessMid1", {}, nullptr, "9be170"},
    {"opennessMid2", {}, nullptr, "8395f9"},
    {"opennessHigh", {}, nullptr, "ffb0c0"},
};

Color resolveDefaultColor(const ColorDefault& entry, const Configuration& configuration) {
    if (entry.copyOf) return configuration.colors.at(entry.copyOf);
    if (entry.hexText) return colorFromHex(entry.hexText);
    return entry.value;
}

}  // namespace

const std::vector<std::string>& knownLocales() {
    static const std::vector<std::string> locales = {"enUS", "enGB", "deDE", "frFR", "ruRU",
                                                     "itIT", "esMX", "esES", "plPL", "ptBR",
                                                     "koKR", "zhCN", "zhTW"};
    return locales;
}

const std::set<std::string>& knownOutputs() {
    static const std::set<std::string> outputs = [] {
        std::set<std::string> names;
        for (const OutputOption& option : kOutputOptions) names.insert(option.name);
        return names;
    }();
    return outputs;
}

const Configuration& builtInDefaults() {
    static const Configuration defaults = [] {
        Configuration configuration;
        setDefaults(configuration);
        return configuration;
    }();
    return defaults;
}

void setDefaults(Configuration& configuration) {
    for (const std::string& locale : knownLocales()) configuration.locales.push_back(locale);
    configuration.hasOutputSettings = true;
    for (const OutputOption& option : kOutputOptions) {
        if (option.onByDefault) configuration.outputs.insert(option.name);
    }
    for (const FloatDefault& entry : kFloatDefaults) {
        configuration.floatConstants[entry.name] = entry.value;
    }
    for (const ColorDefault& entry : kColorDefaults) {
        configuration.colors[entry.name] = resolveDefaultColor(entry, configuration);
    }
}

float getFloatConstant(const Configuration& settings, const std::string& name) {
    // find, never operator[]: a lookup must not change either configuration.
    for (const Configuration* configuration : {&settings, &builtInDefaults()}) {
        const auto found = configuration->floatConstants.find(name);
        if (found != configuration->floatConstants.end()) return found->second;
    }
    logError("No internal entry for float constant %s.\n", name.c_str());
    return 0.0f;
}

}  // namespace mapvane_internal
