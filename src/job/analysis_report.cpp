#include "job/analysis_report.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "analysis/hall_distances.h"
#include "analysis/summary_figures.h"
#include "job/analyse_map.h"
#include "job/analysis_json.h"
#include "job/layer_pictures.h"
#include "job/map_figures.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace {

void printRow(const char* label, const std::string& value) {
    logReport("  %-28s %s\n", label, value.c_str());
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
    printRow("  main ramp wall",
             wall.closed ? "closes the ramp" : "closes the ramp's top, not the main");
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
    logReport("  %s (clock %d)\n", start.label.c_str(), start.clockNumber);
    const std::string choke =
        !hasMainChoke(start) ? std::string("none located") : "at " + positionText(start.mainChoke);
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
        fields += isMineralKind(resource->kind);
        richFields += resource->kind == RichMineralField;
        geysers += isGeyserKind(resource->kind);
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
        const bool field = isMineralKind(resource->kind);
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
    logReport("  %s\n", line.c_str());
}

void printPairs(MapAnalysis& map, const std::vector<BasePair>& pairs, BaseRole role) {
    for (const BasePair& pair : pairs) {
        const PairFigures figures = measurePair(map, *pair.first, *pair.second);
        logReport("  %s\n", pairTitle(*pair.first, *pair.second, role).c_str());
        logReport("    %s\n", airLine(figures.air).c_str());
        logReport("    %s\n", groundLine(figures.ground).c_str());
        logReport("    %s\n", cliffLine(figures.cliff).c_str());
        PairFigures halls;
        if (measureHallToHall(map, *pair.first, *pair.second, halls)) {
            logReport("    hall to hall: %s, %s, %s\n", airLine(halls.air).c_str(),
                      groundLine(halls.ground).c_str(), cliffLine(halls.cliff).c_str());
        }
    }
}

// Counts, then each start location's main: its region's size, its ramp and width.
void printRegions(const MapAnalysis& map) {
    const MapStructure& structure = map.structure;
    int rampChokes = 0, closedChokes = 0;
    for (const Choke& choke : structure.chokes) {
        rampChokes += choke.ramp != 0;
        closedChokes += choke.closedByDestructibles;
    }
    logReport("\nRegions\n");
    printRow("Regions", formatted("%zu", structure.regions.size()));
    printRow("Chokes", formatted("%zu (%d ramps, %d closed by destructibles)",
                                 structure.chokes.size(), rampChokes, closedChokes));
    printRow("Ramps", formatted("%zu", structure.ramps.size()));
    for (const auto& start : map.startLocations) {
        logReport("  %s\n", start->label.c_str());
        if (start->mainRegion == 0) {
            printRow("  main region", "none");
            continue;
        }
        const Region& region = structure.regions[static_cast<std::size_t>(start->mainRegion - 1)];
        printRow("  main region", formatted("%d, %d cells", region.number, region.cells));
        if (start->mainRamp == 0) {
            printRow("  main ramp", "none");
            continue;
        }
        const Ramp& ramp = structure.ramps[static_cast<std::size_t>(start->mainRamp - 1)];
        printRow("  main ramp",
                 formatted("%d, top %s, bottom %s, width %.1f", ramp.number,
                           positionText(fromMapPosition(ramp.top.x, ramp.top.y)).c_str(),
                           positionText(fromMapPosition(ramp.bottom.x, ramp.bottom.y)).c_str(),
                           ramp.width));
    }
}

}  // namespace

void printLoadReport(const MapAnalysis& map) {
    logReport("\nLoaded map \"%s\" (%s)\n", map.mapName.c_str(), map.mapFileName.c_str());
    printRow("Playable area", playableAreaText(map.playableWidth, map.playableHeight));
    printRow("Start locations", formatted("%zu", map.startLocations.size()));
    printRow("Watchtowers", formatted("%zu", map.watchtowers.size()));
    const std::array<int, 4> kinds = countResourcesByKind(map);
    printRow("Resources", formatted("%d mineral fields, %d rich mineral fields, %d geysers, "
                                    "%d rich geysers",
                                    kinds[MineralField], kinds[RichMineralField],
                                    kinds[VespeneGeyser], kinds[RichVespeneGeyser]));
    printRow("Destructible cells", formatted("%zu", map.destructibleCells.size()));
    logReport("  Open cells per layer\n");
    for (int layer = 0; layer < kLayerCount; ++layer) {
        printRow(formatted("  %d %s", layer, kLayerNames[layer]).c_str(),
                 formatted("%d", map.passableCount[layer]));
    }
}

void printAnalysisReport(MapAnalysis& map, const BasePairs& pairs) {
    logReport("\nSummary\n");
    printRow("Playable area", playableAreaText(map.playableWidth, map.playableHeight));
    printRow("Bases identified", formatted("%zu", map.bases.size()));
    printRow("Total resources", resourceTotalsText(map.totalMinerals, map.totalGas));
    printRow("Avg openness", opennessText(map.averageOpenness));

    logReport("\nStart locations\n");
    for (const auto& start : map.startLocations) printStartLocation(*start);

    logReport("\nBases\n");
    if (map.bases.empty()) logReport("  none\n");
    for (const auto& base : map.bases) printBase(*base);

    printRegions(map);

    logReport("\nRush distances\n");
    if (pairs.mains.empty() && pairs.naturals.empty()) {
        logReport("  no pairs of mains or naturals\n");
    }
    printPairs(map, pairs.mains, Main);
    printPairs(map, pairs.naturals, Natural);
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

int writeOutputs(MapAnalysis& map, const BasePairs& pairs, const std::string& layersDirectory,
                 const std::string& jsonPath, StandardOutputAside& aside) {
    if (!layersDirectory.empty()) {
        if (!writeLayerPictures(map, layersDirectory)) return 1;
        logReport("\nLayer pictures written to %s\n", layersDirectory.c_str());
    }
    if (jsonPath.empty()) return 0;
    const MapFigures figures = collectMapFigures(map, pairs);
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
    AnalysedMap analysed = analyseWithLoadedSettings(path);
    if (!analysed.map) return 1;
    printLoadReport(*analysed.map);
    printAnalysisReport(*analysed.map, analysed.pairs);
    return writeOutputs(*analysed.map, analysed.pairs, layersDirectory, jsonPath, aside);
}
