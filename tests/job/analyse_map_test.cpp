// The entry point called for several maps in one process gives each what a fresh
// process gives: the same report, byte for byte, and the same JSON.
#include "job/analyse_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "job/analysis_json.h"
#include "job/analysis_report.h"
#include "model/log.h"
#include "model/map_figures.h"
#include "support/map_builder.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What one run gave for one map, in a form that lets the two ways of running be compared field by
// field.
struct Outputs {
    std::string report;  // standard output: the report alone, as --analyze writes it
    std::string json;    // empty when the map was not analysed
};

// Repeats in this process what the program does for --analyze with --json: analyse, print both
// reports, make the JSON. Standard error is captured only to keep it off the test's output, and
// its text is dropped.
Outputs inThisProcess(const std::string& path) {
    Outputs outputs;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    setInfoOnStandardError(true);  // as --analyze sets it
    AnalysedMap analysed =
        analyseMap(path, AnalysisSettings{sourceDirectory() + "/data"}, FileDigest::Take);
    // After a failed load there are no figures, so json stays empty, as it does for a fresh
    // process that exits with an error.
    if (analysed.map) {
        const MapFigures& figures = analysed.map->figures;
        printLoadReport(figures);
        printAnalysisReport(figures);
        outputs.json = analysisJsonText(figures);
    }
    // The switch outlives this call, so it is put back before the next map or test runs.
    setInfoOnStandardError(false);
    outputs.report = testing::internal::GetCapturedStdout();
    // Ends the capture even though the text is not wanted: GoogleTest allows one capture of a
    // stream at a time.
    testing::internal::GetCapturedStderr();
    return outputs;
}

// The program run from data/, whose footprints.txt it reads, as the settings above.
Outputs inAFreshProcess(const std::string& path, const std::string& scratch) {
    const std::string json = scratch + "/figures.json";
    // The scratch folder serves the whole sequence. Without this, a run that wrote no file but
    // exited with 0 would hand back the previous map's figures.
    std::filesystem::remove(json);
    const ProgramRun run = runProgram({MAPVANE_PROGRAM, "--analyze", path, "--json", json},
                                      sourceDirectory() + "/data");
    return Outputs{run.output, run.exitStatus == 0 ? fileText(json) : ""};
}

// State left behind by one map would show as a difference in a later one. PersephoneAIE comes
// first and again fifth, after the failed load and a different map, and must match a fresh process
// both times.
TEST(AnalyseMap, MapsOneAfterAnotherInOneProcessEqualFreshProcesses) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const std::string scratch = makeTempDirectory("analyse-map");
    const std::string broken = scratch + "/Broken.SC2Map";
    TestMapParts noHeights = makeFlatMapParts(8, 8, 1, "");
    // A map without its height map is a readable archive whose load fails.
    noHeights.heightMap.reset();
    ASSERT_TRUE(writeTestMap(broken, noHeights));
    // The same map twice, maps of other sizes and start counts, a failed load between.
    const std::vector<std::string> sequence = {
        realMapPath("PersephoneAIE"), realMapPath("FrostLE"),       broken,
        realMapPath("LeyLinesAIE"),   realMapPath("PersephoneAIE"), realMapPath("MoveToBeacon")};
    for (const std::string& path : sequence) {
        SCOPED_TRACE(path);
        const Outputs here = inThisProcess(path);
        const Outputs fresh = inAFreshProcess(path, scratch);
        EXPECT_EQ(here.report, fresh.report);
        EXPECT_EQ(here.json, fresh.json);
        // The comparison above would also pass if both sides were empty, so this demands JSON for
        // the real maps and none for the broken one.
        EXPECT_EQ(here.json.empty(), path == broken);
    }
    std::filesystem::remove_all(scratch);
}

TEST(AnalyseMap, NoMapComesWithItsReason) {
    struct Case {
        std::string path;
        std::string fileName;
        std::string reason;
    };
    const std::string scratch = makeTempDirectory("analyse-map-refusals");
    std::ofstream(scratch + "/notes.txt") << "not a map\n";
    // The first path has a map's extension but no file, the second a file but the wrong extension,
    // so each meets a different refusal. Both reasons give the file name without its folder.
    const std::vector<Case> cases = {
        {"/nowhere/Missing.SC2Map", "Missing.SC2Map",
         "Could not open map Missing.SC2Map: no such file"},
        {scratch + "/notes.txt", "notes.txt",
         "Could not open map notes.txt: not a map file (extension .txt; a map is a .SC2Map or "
         ".s2ma file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        testing::internal::CaptureStderr();
        const AnalysedMap analysed =
            analyseMap(c.path, AnalysisSettings{sourceDirectory() + "/data"});
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(analysed.map, nullptr);
        EXPECT_EQ(analysed.fileName, c.fileName);
        EXPECT_EQ(analysed.failureReason, c.reason);
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace
