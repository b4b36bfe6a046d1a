// Times the wall searches on every map of the given folders and prints, per start
// location, what they found: the main-ramp wall (found, closed) and the natural
// wall (found, buildings), so that a change to the searches can be compared map by
// map. The searches run once after the analysis' own passes and then `repetitions`
// times more; the figure is the median of those, in milliseconds per map.
//
// Usage: wall_search_bench [repetitions [settings-folder [maps-folder ...]]]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/walls.h"
#include "bench_arguments.h"
#include "bench_support.h"
#include "config/configuration.h"
#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Takes its argument by value, so sorting leaves the caller's list in the order measured. An even
// count gives the mean of the two middle values: 1, 2, 4, 9 gives 0.5 * (2 + 4) = 3. The list must
// hold at least one value, because the even branch reads the element before the middle.
double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

void printBuildings(FILE* out, const std::optional<Wall>& wall) {
    if (!wall) return;
    for (const WallBuilding& building : wall->buildings)
        std::fprintf(out, " %d@%.1f,%.1f", building.size, building.centre.x, building.centre.y);
}

std::string searchText(const WallSearch& search) {
    // Indexed by the verdict's integer value, so the order here must match the enumerators, and a
    // new verdict needs its text added.
    const char* verdicts[] = {"not searched", "found", "none exists", "stopped at limit"};
    char text[160];
    std::snprintf(text, sizeof text, "%s (%d coverings, %d of %d lines)",
                  verdicts[static_cast<int>(search.verdict)], search.coverings, search.lines,
                  search.candidateLines);
    return text;
}

void printStart(FILE* out, const StartLocation& start) {
    const std::optional<Wall>& ramp = start.mainRampWall;
    const std::optional<Wall>& natural = start.naturalWall;
    // "open" means that a main wall was found but is not closed; "none" means that there is no
    // wall at all.
    std::fprintf(out, "    %-11s main %-6s natural %s", start.label.c_str(),
                 !ramp          ? "none"
                 : ramp->closed ? "closed"
                                : "open",
                 natural ? "found" : "none");
    if (natural && natural->gap) {
        std::fprintf(out, " (%zu buildings, gap %.1f %.1f)", natural->buildings.size(),
                     natural->gap->x, natural->gap->y);
    }
    // The temporary strings behind both c_str() calls live until the end of this full statement,
    // so the pointers stay valid while fprintf reads them.
    std::fprintf(out, "\n      search: %s; three 3 x 3: %s",
                 searchText(start.naturalWallSearch).c_str(),
                 searchText(start.naturalThreeWallSearch).c_str());
    std::fprintf(out, "\n      main:");
    printBuildings(out, ramp);
    std::fprintf(out, "\n      natural:");
    printBuildings(out, natural);
    std::fprintf(out, "\n      three:");
    printBuildings(out, start.naturalThreeWall);
    std::fprintf(out, "\n");
}

// Analyses one map, then times the wall searches alone; false when it cannot load.
bool benchmarkMap(FILE* out, const std::shared_ptr<const Configuration>& settings,
                  const std::string& folder, const std::string& name, int repetitions) {
    auto map = std::make_unique<MapAnalysis>(folder + "/", name, name + ".SC2Map", settings);
    if (loadMap(*map) < 0) return false;
    // Runs before the stopwatch starts, so neither loading nor these passes count in the printed
    // time.
    runAnalysisPasses(*map);
    std::vector<double> seconds;
    // Every run works on the same map object, so the walls printed below are those the map holds
    // after the last run.
    for (int i = 0; i < repetitions; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        findWalls(*map);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    // The samples are in seconds: a median of 0.0125 prints as 12.50 ms.
    std::fprintf(out, "%-34s %3zu starts  walls %7.2f ms\n", name.c_str(),
                 map->startLocations.size(), medianOf(seconds) * 1000.0);
    for (const std::unique_ptr<StartLocation>& start : map->startLocations) printStart(out, *start);
    std::fflush(out);
    return true;
}

// The maps of a folder by name, in name order.
std::vector<std::string> mapNames(const std::string& folder) {
    // Directory iteration has no specified order, so the sort is what keeps two reports comparable
    // line by line. The stem drops the extension, which benchmarkMap appends again; the match is
    // case-sensitive.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".SC2Map") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string shared = MAPVANE_MAPS_DIR "/..";
    const BenchArguments arguments =
        readBenchArguments(argc, argv, "[repetitions [settings-folder [maps-folder ...]]]", 5,
                           {MAPVANE_SOURCE_DIR "/data", MAPVANE_MAPS_DIR, shared + "/maps-2019",
                            shared + "/maps-eras"});
    const std::string workingDirectory = benchWorkingDirectory();
    if (workingDirectory.empty()) return 1;
    const std::shared_ptr<const Configuration> settings = benchSettings(arguments.folders[0]);

    FILE* out = reportStream();
    std::fprintf(out, "wall searches, median of %d runs per map\n", arguments.count);
    int failures = 0;
    // Entry 0 is the settings folder, so the map folders start at 1.
    for (std::size_t i = 1; i < arguments.folders.size(); ++i) {
        const std::string& folder = arguments.folders[i];
        std::error_code error;
        // With the error_code overload a missing folder does not throw: it is skipped and not
        // counted as a failure.
        if (!std::filesystem::is_directory(folder, error)) continue;
        std::fprintf(out, "%s\n", folder.c_str());
        for (const std::string& name : mapNames(folder)) {
            if (!benchmarkMap(out, settings, folder, name, arguments.count)) {
                std::fprintf(out, "%-34s could not be loaded\n", name.c_str());
                ++failures;
            }
        }
    }
    std::filesystem::remove_all(workingDirectory);
    // A single map that fails to load makes the exit status 1, though the remaining maps are still
    // timed.
    return failures == 0 ? 0 : 1;
}
