/*
 * Runs one analysis without a window, prints its report as text and writes the layer pictures and
 * JSON asked for. runHeadlessAnalysis leads: it analyses the file, prints either the check report
 * or the load and analysis reports, writes the outputs, then makes sure the report got out. When
 * the JSON goes to standard output, StandardOutputAside sends the report to standard error until
 * the document is due. Bases, regions and ramps refer to one another by numbers counted from 1,
 * with 0 for none, so a lookup tests for 0 and subtracts 1.
 */
#include "job/analysis_report.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "analysis/summary_figures.h"
#include "job/analyse_map.h"
#include "job/analysis_json.h"
#include "job/check_report.h"
#include "job/layer_pictures.h"
#include "model/log.h"
#include "model/map_analysis.h"
#include "model/map_figures.h"

namespace mapvane_internal {

namespace {

// Values line up after a label column of 28 characters; a longer label is not cut but pushes its
// value to the right. Indentation inside a label counts towards the 28.
void printRow(const char* label, const std::string& value) {
    logReport("  %-28s %s\n", label, value.c_str());
}

// The declaration stands apart from the definition to carry the format mark: the format is
// parameter 1, and its values start at parameter 2.
std::string formatted(const char* format, ...) MAPVANE_PRINTF(1, 2);
std::string formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The text is kept in a local because va_end has to run after the arguments are read and
    // before the function returns.
    std::string text = formattedText(format, args);
    va_end(args);
    return text;
}

// One decimal is enough for reading: 12.34 and 5 give "(12.3, 5.0)".
std::string positionText(float x, float y) { return formatted("(%.1f, %.1f)", x, y); }
std::string positionText(const mapvane::Point& at) { return positionText(at.x, at.y); }

std::string baseText(const mapvane::Base& base) {
    // The temporary string behind c_str() lives until the end of the whole expression, so the
    // pointer holds while formatted reads it.
    return formatted("at %s, %zu resources", positionText(base.position).c_str(),
                     base.resources.size());
}

// A start location's base by its number; "none" for 0.
std::string baseText(const MapFigures& figures, int number) {
    // Must come before the lookup: 0 - 1 cast to std::size_t would be a huge index.
    if (number == 0) return "none";
    // Needs the bases to be stored in the order of their numbers without gaps: base 3 is bases[2].
    return baseText(figures.bases[static_cast<std::size_t>(number - 1)]);
}

// The empty label puts the buildings under the value column of the wall's own row. A building is
// square, so a size of 3 prints as "3 x 3 at" and its centre.
void printBuildings(const std::vector<mapvane::WallBuilding>& buildings) {
    for (const mapvane::WallBuilding& building : buildings) {
        printRow("", formatted("%d x %d at %s", building.size, building.size,
                               positionText(building.centre).c_str()));
    }
}

// Why a natural has no wall of a kind: proved by a search that checked every covering,
// or not found before the search's bounds.
std::string noWallText(const mapvane::WallSearch& search, const char* how) {
    // Tested first, as the counts below say nothing about a search that was not run.
    if (search.verdict == "not searched") return "not searched: no natural with a hall spot";
    // Shared by both endings below; the two texts before it end in a space to join it.
    const std::string checked =
        formatted("(checked %d coverings of %d lines)", search.coverings, search.lines);
    // With 3 buildings, 40 coverings, 12 lines and "whole" this gives "none of 3 buildings closes
    // the natural whole (checked 40 coverings of 12 lines)".
    if (search.verdict == "none") {
        return formatted("none of %d buildings closes the natural %s ", search.maxBuildings, how) +
               checked;
    }
    // Every other verdict ends here, so a new verdict text would be reported as a search that hit
    // its limit until it gets a branch of its own.
    return formatted("none found closing it %s: search stopped at the limit ", how) + checked;
}

// The walls at the main ramp's top and at the natural, a line per building.
void printWalls(const mapvane::Walls& walls) {
    if (!walls.mainRamp) {
        // A reason, when there is one, replaces the general text, so the row tells why this ramp
        // has no wall.
        printRow("  main ramp wall", walls.mainRampReason.empty()
                                         ? "none closes the ramp"
                                         : "none: " + walls.mainRampReason);
    } else {
        // A wall can shut the ramp's top and still leave the main open by another way; closed
        // tells the two cases apart.
        printRow("  main ramp wall", walls.mainRamp->closed
                                         ? "closes the ramp"
                                         : "closes the ramp's top, not the main");
        printBuildings(walls.mainRamp->buildings);
    }
    if (!walls.natural) {
        // The search record is read just when its wall is missing; a wall that was found speaks
        // for itself. The second argument completes the sentence: this wall leaves one cell open,
        // the three 3 x 3 below leave none.
        printRow("  natural wall", noWallText(walls.naturalSearch, "to one cell"));
    } else {
        printRow("  natural wall", "gap at " + positionText(walls.natural->gap));
        printBuildings(walls.natural->buildings);
    }
    if (!walls.naturalThree) {
        printRow("  three 3 x 3", noWallText(walls.naturalThreeSearch, "whole"));
        return;
    }
    printRow("  three 3 x 3", "close the natural whole");
    printBuildings(walls.naturalThree->buildings);
}

void printStartLocation(const MapFigures& figures, const mapvane::StartLocation& start) {
    logReport("  %s (clock %d)\n", start.label.c_str(), start.clockNumber);
    // The optional is tested before it is read. The explicit std::string gives both branches the
    // same type.
    const std::string choke =
        !start.mainChoke ? std::string("none located") : "at " + positionText(*start.mainChoke);
    printRow("  main choke", choke);
    printRow("  base label", formatted("Main @ %d   space: %d   (%d CCs)", start.clockNumber,
                                       start.spaceInMain, start.commandCentresInMain));
    printRow("  main base", baseText(figures, start.mainBase));
    printRow("  natural base", baseText(figures, start.naturalBase));
    printRow("  third base", baseText(figures, start.thirdBase));
    printWalls(start.walls);
}

// Whole amounts, truncated like the summary's totals.
long long wholeAmount(float amount) { return static_cast<long long>(amount); }

// "8 mineral fields, 1 geyser", rich ones counted in and named in brackets.
std::string resourceCountsText(const ResourceCounts& counts) {
    // count already includes the rich ones: 6 plain and 2 rich fields are passed as 8 and 2 and
    // give "8 mineral fields (2 rich)". With none rich the brackets are left out, and a count of 0
    // takes the plural.
    auto counted = [](int count, int rich, const char* name) {
        const char* plural = count == 1 ? "" : "s";
        return rich ? formatted("%d %s%s (%d rich)", count, name, plural, rich)
                    : formatted("%d %s%s", count, name, plural);
    };
    return counted(counts.minerals + counts.richMinerals, counts.richMinerals, "mineral field") +
           ", " + counted(counts.geysers + counts.richGeysers, counts.richGeysers, "geyser");
}

// Returns a tail for the base's line, starting with its own semicolon. Blocking destructibles are
// looked at just for a base that has a spot, since they qualify that spot.
std::string townHallText(const mapvane::Base& base) {
    if (!base.townHall) return "; no town-hall spot";
    std::string text = "; town hall at " + positionText(*base.townHall);
    if (base.blockedBy) {
        text +=
            " once the destructibles at " + positionText(base.blockedBy->position) + " are gone";
    }
    return text;
}

// One line per base, so the grouping can be checked against the map's resource
// layout: where it is, what it holds, and whose base it is.
void printBase(const mapvane::Base& base) {
    std::string line =
        baseText(base) + ": " + resourceCountsText(resourceCounts(base.resources)) +
        formatted(", %lld minerals, %lld gas", wholeAmount(base.minerals), wholeAmount(base.gas));
    // The role is printed together with an owner, as the phrase needs both: role, "of", owner.
    if (!base.owner.empty()) line += ", " + base.role + " of " + base.owner;
    if (!base.pocketOf.empty()) line += ", reached only through the main of " + base.pocketOf;
    line += townHallText(base);
    // The finished line goes in as a value and not as the format, so a percent sign in it prints
    // as it is.
    logReport("  %s\n", line.c_str());
}

void printPair(const mapvane::Pair& pair) {
    logReport("  %s\n", pair.title.c_str());
    logReport("    %s\n", airLine(pair.distances.air).c_str());
    logReport("    %s\n", groundLine(pair.distances.ground).c_str());
    logReport("    %s\n", cliffLine(pair.distances.cliff).c_str());
    // Without hall-to-hall distances the pair ends after its three lines; the optional is not read
    // before this test.
    if (!pair.hallToHall) return;
    const mapvane::Distances& halls = *pair.hallToHall;
    logReport("    hall to hall: %s, %s, %s\n", airLine(halls.air).c_str(),
              groundLine(halls.ground).c_str(), cliffLine(halls.cliff).c_str());
}

// A start location's main region and ramp: the region's size, the ramp's ends and width.
void printMainRegion(const MapFigures& figures, const mapvane::StartLocation& start) {
    logReport("  %s\n", start.label.c_str());
    // Without a main region the function stops here, so no ramp row follows.
    if (start.mainRegion == 0) {
        printRow("  main region", "none");
        return;
    }
    // Region numbers count from 1 in list order, so region 5 is regions[4]; the ramp lookup below
    // works the same way.
    const mapvane::Region& region = figures.regions[static_cast<std::size_t>(start.mainRegion - 1)];
    printRow("  main region", formatted("%d, %d cells", region.number, region.cells));
    if (start.mainRamp == 0) {
        printRow("  main ramp", "none");
        return;
    }
    const mapvane::Ramp& ramp = figures.ramps[static_cast<std::size_t>(start.mainRamp - 1)];
    printRow("  main ramp", formatted("%d, top %s, bottom %s, width %.1f", ramp.number,
                                      positionText(ramp.top).c_str(),
                                      positionText(ramp.bottom).c_str(), ramp.width));
}

// Counts, then each start location's main.
void printRegions(const MapFigures& figures) {
    // The two counts overlap: a choke that lies on a ramp and is closed by destructibles adds to
    // both, so they need not sum to the number of chokes.
    int rampChokes = 0, closedChokes = 0;
    for (const mapvane::Choke& choke : figures.chokes) {
        rampChokes += choke.ramp != 0;
        closedChokes += choke.closedByDestructibles;
    }
    logReport("\nRegions\n");
    printRow("Regions", formatted("%zu", figures.regions.size()));
    printRow("Chokes", formatted("%zu (%d ramps, %d closed by destructibles)",
                                 figures.chokes.size(), rampChokes, closedChokes));
    // Counts the ramps themselves, which can differ from the ramp chokes in the row above.
    printRow("Ramps", formatted("%zu", figures.ramps.size()));
    for (const mapvane::StartLocation& start : figures.startLocations)
        printMainRegion(figures, start);
}

}  // namespace

// Describes the map as it was loaded: its size, what is placed on it and the open cells of each
// layer. The results of the analysis are left to printAnalysisReport, which runHeadlessAnalysis
// calls next.
void printLoadReport(const MapFigures& figures) {
    logReport("\nLoaded map \"%s\" (%s)\n", figures.mapName.c_str(), figures.fileName.c_str());
    printRow("Playable area",
             playableAreaText(figures.summary.playableWidth, figures.summary.playableHeight));
    printRow("Start locations", formatted("%zu", figures.startLocations.size()));
    printRow("Watchtowers", formatted("%d", figures.summary.watchtowers));
    const ResourceCounts& placed = figures.placedResources;
    printRow("Resources",
             formatted("%d mineral fields, %d rich mineral fields, %d geysers, "
                       "%d rich geysers",
                       placed.minerals, placed.richMinerals, placed.geysers, placed.richGeysers));
    printRow("Destructible cells", formatted("%d", figures.destructibleCells));
    logReport("  Open cells per layer\n");
    // kLayerNames and openCells are indexed by the same layer number, so both must hold
    // kLayerCount entries in the same order.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        printRow(formatted("  %d %s", layer, kLayerNames[layer]).c_str(),
                 formatted("%d", figures.openCells[layer]));
    }
}

// Goes from the whole map to its parts: totals, start locations, bases, regions, distances. Empty
// lists of bases and pairs get a line saying so, so that an empty section does not look cut off.
void printAnalysisReport(const MapFigures& figures) {
    logReport("\nSummary\n");
    const mapvane::Summary& summary = figures.summary;
    printRow("Playable area", playableAreaText(summary.playableWidth, summary.playableHeight));
    printRow("Bases identified", formatted("%zu", figures.bases.size()));
    printRow("Total resources", resourceTotalsText(summary.totalMinerals, summary.totalGas));
    printRow("Avg openness", opennessText(summary.averageOpenness));

    logReport("\nStart locations\n");
    for (const mapvane::StartLocation& start : figures.startLocations)
        printStartLocation(figures, start);

    logReport("\nBases\n");
    if (figures.bases.empty()) logReport("  none\n");
    for (const mapvane::Base& base : figures.bases) printBase(base);

    printRegions(figures);

    logReport("\nRush distances\n");
    if (figures.pairs.empty()) logReport("  no pairs of mains or naturals\n");
    for (const mapvane::Pair& pair : figures.pairs) printPair(pair);
}

namespace {

// While it lives, what the program writes to standard output goes to standard error,
// so that the real standard output can carry a document alone.
class StandardOutputAside {
  public:
    explicit StandardOutputAside(bool active) {
        if (!active) return;
        // Text still in the buffer belongs to the real standard output; unflushed, it would come
        // out on standard error after the switch.
        std::fflush(stdout);
        // The duplicate keeps the real standard output open while descriptor 1 points elsewhere.
        // If dup fails, kept is negative, nothing is redirected and restore does nothing.
        kept = dup(STDOUT_FILENO);
        if (kept >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    // Covers the ways out that do not reach restore, such as a failed analysis.
    ~StandardOutputAside() { restore(); }
    // A copy would hold the same descriptor and close it a second time.
    StandardOutputAside(const StandardOutputAside&) = delete;
    StandardOutputAside& operator=(const StandardOutputAside&) = delete;
    // May be called more than once: kept is reset to -1, so the destructor finds nothing left to
    // do after an early call.
    void restore() {
        if (kept < 0) return;
        // The buffered report must leave for standard error before the switch back, or it would
        // land in front of the document.
        std::fflush(stdout);
        dup2(kept, STDOUT_FILENO);
        close(kept);
        kept = -1;
    }

  private:
    // Descriptor of the real standard output while it is set aside; negative when nothing is to be
    // restored.
    int kept = -1;
};

// Returns the exit status: 0 when what was asked for is written, 1 at the first failure. Pictures
// come first, so if they fail no JSON is written. An empty directory or path means that output is
// not wanted.
int writeOutputs(const MapAnalysis& map, const std::string& layersDirectory,
                 const std::string& jsonPath, JsonChecks checks, StandardOutputAside& aside) {
    if (!layersDirectory.empty()) {
        if (!writeLayerPictures(map, layersDirectory)) return 1;
        logReport("\nLayer pictures written to %s\n", layersDirectory.c_str());
    }
    if (jsonPath.empty()) return 0;
    // Has to follow the last report line and precede the document. For a JSON file nothing was set
    // aside, and the call does nothing.
    aside.restore();
    std::string error;
    if (!writeAnalysisJson(map.figures, jsonPath, error, checks)) {
        logWarning("Could not write the JSON figures: %s.\n", error.c_str());
        return 1;
    }
    return 0;
}

// Whether everything written to standard output got there: a full disk, or a pipe
// whose reader has gone while SIGPIPE is ignored, loses the report; that is a failed
// run, said on standard error.
bool reportReachedStandardOutput() {
    // Both tests are needed: fflush tells whether the remaining text got out, and ferror remembers
    // a write that failed earlier, when the buffer filled up midway.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    logWarning("The report could not be written to standard output.\n");
    return false;
}

}  // namespace

int runHeadlessAnalysis(const char* path, const std::string& layersDirectory,
                        const std::string& jsonPath, HeadlessText text) {
    // Made before the analysis, so that what is printed from here on already goes to standard
    // error when the JSON takes standard output.
    StandardOutputAside aside(jsonPath == "-");
    // The digest of the file is taken when a JSON document is asked for, and skipped for a run
    // that writes none.
    const AnalysedMap analysed = analyseWithSettings(
        path, startUpSettings(), jsonPath.empty() ? FileDigest::Skip : FileDigest::Take);
    if (!analysed.map) return 1;
    // A reference into the analysed map, which must live until the outputs are written.
    const MapFigures& figures = analysed.map->figures;
    const bool check = text == HeadlessText::Check;
    if (check) {
        printCheckReport(figures);
    } else {
        printLoadReport(figures);
        printAnalysisReport(figures);
    }
    // The status is kept, not returned at once, so that a lost report is still noticed and warned
    // about when an output has failed too. Include adds the check list to the JSON in a check run.
    const int status = writeOutputs(*analysed.map, layersDirectory, jsonPath,
                                    check ? JsonChecks::Include : JsonChecks::Leave, aside);
    // With the JSON on standard output the report went to standard error instead, and
    // the JSON's writer checks its own stream.
    if (jsonPath != "-" && !reportReachedStandardOutput()) return 1;
    return status;
}

}  // namespace mapvane_internal
