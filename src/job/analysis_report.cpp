#include "job/analysis_report.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "analysis/hall_distances.h"
#include "analysis/summary_figures.h"
#include "job/analysis_job.h"
#include "job/analysis_json.h"
#include "job/layer_pictures.h"
#include "job/map_figures.h"
#include "model/analysis_results.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace {

void printRow(const char* label, const std::string& value) {
    logInfo("  %-28s %s\n", label, value.c_str());
}

std::string formatted(const char* format, ...) MAPVANE_PRINTF(1, 2);
std::string formatted(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string positionText(const MapPoint& point) {
    return formatted("(%.1f, %.1f)", point.x, point.y);
}

std::string baseText(const Base* base) {
    if (!base) return "none";
    return formatted("at %s, %zu resources", positionText(base->location).c_str(),
                     base->resourceList.size());
}

std::array<int, 4> countResourcesByKind(const MapAnalysis& map) {
    std::array<int, 4> counts{};
    for (const auto& resource : map.resources) {
        if (resource->kind >= 0 && resource->kind < 4) ++counts[resource->kind];
    }
    return counts;
}

// One line per building of the wall at the main ramp's top.
void printRampWall(const Wall& wall) {
    if (!wall.found) {
        printRow("  main ramp wall", "none closes the ramp");
        return;
    }
    printRow("  main ramp wall", wall.closed ? "closes the ramp" : "closes the ramp's top, not the main");
    for (const WallBuilding& building : wall.buildings) {
        printRow("", formatted("%d x %d at %s", building.size, building.size,
                               positionText(building.centre).c_str()));
    }
}

void printNaturalWall(const Wall& wall) {
    if (!wall.found) {
        printRow("  natural wall", "none closes the natural to one cell");
        return;
    }
    printRow("  natural wall", "gap at " + positionText(wall.gap));
    for (const WallBuilding& building : wall.buildings) {
        printRow("", formatted("%d x %d at %s", building.size, building.size,
                               positionText(building.centre).c_str()));
    }
}

void printStartLocation(const StartLocation& start) {
    logInfo("  %s (clock %d)\n", start.label.c_str(), start.clockNumber);
    const std::string choke = start.mainChoke.x < 0.0f ? std::string("none located")
                                                       : "at " + positionText(start.mainChoke);
    printRow("  main choke", choke);
    printRow("  base label", formatted("Main @ %d   space: %d   (%d CCs)", start.clockNumber,
                                       start.spaceInMain, commandCentresInMain(start)));
    printRow("  main base", baseText(start.mainBase));
    printRow("  natural base", baseText(start.naturalBase));
    printRow("  third base", baseText(start.thirdBase));
    printRampWall(start.mainRampWall);
    printNaturalWall(start.naturalWall);
}

// Whole amounts, truncated like the summary's totals.
long long wholeAmount(float amount) { return static_cast<long long>(amount); }

// "8 mineral fields, 1 geyser", rich ones counted in and named in brackets.
std::string resourceCountsText(const Base& base) {
    int fields = 0, richFields = 0, geysers = 0, richGeysers = 0;
    for (const Resource* resource : base.resourceList) {
        fields += resource->kind == MineralField || resource->kind == RichMineralField;
        richFields += resource->kind == RichMineralField;
        geysers += resource->kind == VespeneGeyser || resource->kind == RichVespeneGeyser;
        richGeysers += resource->kind == RichVespeneGeyser;
    }
    auto counted = [](int count, int rich, const char* name) {
        const char* plural = count == 1 ? "" : "s";
        return rich ? formatted("%d %s%s (%d rich)", count, name, plural, rich)
                    : formatted("%d %s%s", count, name, plural);
    };
    return counted(fields, richFields, "mineral field") + ", " +
           counted(geysers, richGeysers, "geyser");
}

std::string amountsText(const Base& base) {
    float minerals = 0.0f;
    float gas = 0.0f;
    for (const Resource* resource : base.resourceList) {
        const bool field = resource->kind == MineralField || resource->kind == RichMineralField;
        (field ? minerals : gas) += resource->amount;
    }
    return formatted("%lld minerals, %lld gas", wholeAmount(minerals), wholeAmount(gas));
}

std::string townHallText(const Base& base) {
    if (!base.hasTownHall) return "; no town-hall spot";
    std::string text = "; town hall at " + positionText(base.townHall);
    if (base.blockedByCells > 0) {
        text += " once the destructibles at " + positionText(base.blockedByCentre) + " are gone";
    }
    return text;
}

// One line per base, so the grouping can be checked against the map's resource
// layout: where it is, what it holds, and whose base it is.
void printBase(const Base& base) {
    std::string line = baseText(&base) + ": " + resourceCountsText(base) + ", " + amountsText(base);
    if (base.owner) {
        line += formatted(", %s of %s", baseRoleName(base.role), base.owner->label.c_str());
    }
    line += townHallText(base);
    logInfo("  %s\n", line.c_str());
}

void printPairs(MapAnalysis& map, const std::vector<BasePair>& pairs, BaseRole role) {
    for (const BasePair& pair : pairs) {
        const PairFigures figures = measurePair(map, *pair.first, *pair.second);
        logInfo("  %s\n", pairTitle(*pair.first, *pair.second, role).c_str());
        logInfo("    %s\n", airLine(figures.air).c_str());
        logInfo("    %s\n", groundLine(figures.ground).c_str());
        logInfo("    %s\n", cliffLine(figures.cliff).c_str());
        PairFigures halls;
        if (measureHallToHall(map, *pair.first, *pair.second, halls)) {
            logInfo("    hall to hall: %s, %s, %s\n", airLine(halls.air).c_str(),
                    groundLine(halls.ground).c_str(), cliffLine(halls.cliff).c_str());
        }
    }
}

}  // namespace

void printLoadReport(const MapAnalysis& map) {
    logInfo("\nLoaded map \"%s\" (%s)\n", map.mapName.c_str(), map.mapFileName.c_str());
    printRow("Playable area", playableAreaText(map.playableWidth, map.playableHeight));
    printRow("Start locations", formatted("%zu", map.startLocations.size()));
    printRow("Watchtowers", formatted("%zu", map.watchtowers.size()));
    const std::array<int, 4> kinds = countResourcesByKind(map);
    printRow("Resources", formatted("%d mineral fields, %d rich mineral fields, %d geysers, "
                                    "%d rich geysers",
                                    kinds[MineralField], kinds[RichMineralField],
                                    kinds[VespeneGeyser], kinds[RichVespeneGeyser]));
    printRow("Destructible cells", formatted("%zu", map.destructibleCells.size()));
    logInfo("  Open cells per layer\n");
    for (int layer = 0; layer < kLayerCount; ++layer) {
        printRow(formatted("  %d %s", layer, kLayerNames[layer]).c_str(),
                 formatted("%d", map.passableCount[layer]));
    }
}

void printAnalysisReport(MapAnalysis& map) {
    logInfo("\nSummary\n");
    printRow("Playable area", playableAreaText(map.playableWidth, map.playableHeight));
    printRow("Bases identified", formatted("%zu", map.bases.size()));
    printRow("Total resources", resourceTotalsText(map.totalMinerals, map.totalGas));
    printRow("Avg openness", opennessText(map.averageOpenness));

    logInfo("\nStart locations\n");
    for (const auto& start : map.startLocations) printStartLocation(*start);

    logInfo("\nBases\n");
    if (map.bases.empty()) logInfo("  none\n");
    for (const auto& base : map.bases) printBase(*base);

    logInfo("\nRush distances\n");
    if (mainPairs.empty() && naturalPairs.empty()) logInfo("  no pairs of mains or naturals\n");
    printPairs(map, mainPairs, Main);
    printPairs(map, naturalPairs, Natural);
}

namespace {

// While it lives, what the program writes to standard output goes to standard error,
// so that the real standard output can carry a document alone.
class StandardOutputAside {
  public:
    explicit StandardOutputAside(bool active) {
        if (!active) return;
        std::fflush(stdout);
        kept = dup(STDOUT_FILENO);
        if (kept >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~StandardOutputAside() { restore(); }
    StandardOutputAside(const StandardOutputAside&) = delete;
    StandardOutputAside& operator=(const StandardOutputAside&) = delete;
    void restore() {
        if (kept < 0) return;
        std::fflush(stdout);
        dup2(kept, STDOUT_FILENO);
        close(kept);
        kept = -1;
    }

  private:
    int kept = -1;
};

int writeOutputs(MapAnalysis& map, const std::string& layersDirectory,
                 const std::string& jsonPath, StandardOutputAside& aside) {
    if (!layersDirectory.empty()) {
        if (!writeLayerPictures(map, layersDirectory)) return 1;
        logInfo("\nLayer pictures written to %s\n", layersDirectory.c_str());
    }
    if (jsonPath.empty()) return 0;
    const MapFigures figures = collectMapFigures(map);
    aside.restore();
    std::string error;
    if (!writeAnalysisJson(figures, jsonPath, error)) {
        logWarning("Could not write the JSON figures: %s.\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int runHeadlessAnalysis(const char* path, const std::string& layersDirectory,
                        const std::string& jsonPath) {
    StandardOutputAside aside(jsonPath == "-");
    startAnalysis(path);
    waitForAnalysis();
    MapAnalysis* map = analysisResults.currentMap.get();
    if (!map) return 1;
    printLoadReport(*map);
    printAnalysisReport(*map);
    return writeOutputs(*map, layersDirectory, jsonPath, aside);
}
