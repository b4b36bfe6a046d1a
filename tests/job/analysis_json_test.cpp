// The figures as JSON: parsed back and held against the report the same run
// wrote, for a shared map; standard output holds the document alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/batch_files.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

using nlohmann::json;

namespace {

// The float the document's number was written from (the shortest decimal that reads
// back as that float), as the report prints it.
float asFloat(const json& value) { return static_cast<float>(value.get<double>()); }

// Goes through float because the rounding can depend on it: 0.45 prints as 0.4 when read as a
// float, which lies just below 0.45, but as 0.5 when read as a double, which lies just above. A
// JSON null throws here, so check for an object before asking for its numbers.
std::string oneDecimal(const json& value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(asFloat(value)));
    return text;
}

// The value the report prints after a row's label, e.g. "Bases identified".
std::string reportRow(const std::string& report, const std::string& label) {
    // A row is a line with two spaces of indent, the label, at least one space and then the value
    // up to the line's end. The pattern needs a line break before the row, so the report's very
    // first line is never found. The label goes into the pattern as it is, so one with special
    // characters would need escaping. A label that is not found gives an empty string, which fails
    // the caller's comparison.
    std::smatch found;
    const std::regex row("\n  " + label + " +([^\n]*)\n");
    return std::regex_search(report, found, row) ? found[1].str() : "";
}

// With "-" as the JSON path the document takes standard output and the report moves to standard
// error. One run therefore gives both texts, and the figures on either side come from the same
// analysis.
TEST(AnalysisJson, MatchesTheReportOfTheSameRun) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const ProgramRun run =
        runProgram({MAPVANE_PROGRAM, "--analyze", realMapPath("LeyLinesAIE"), "--json", "-"},
                   sourceDirectory() + "/data");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const json document = json::parse(run.output);  // the document alone, or this throws
    const std::string& report = run.errors;

    EXPECT_EQ(document["schema"], "mapvane-analysis");
    EXPECT_EQ(document["version"], 2);
    EXPECT_EQ(document["map"]["name"], "Ley Lines AIE");
    const json& summary = document["summary"];
    EXPECT_EQ(reportRow(report, "Playable area"),
              std::to_string(summary["playableWidth"].get<int>()) + " x " +
                  std::to_string(summary["playableHeight"].get<int>()));
    EXPECT_EQ(reportRow(report, "Bases identified"),
              std::to_string(summary["basesIdentified"].get<int>()));
    // The count in the summary and the list are separate entries of the document, so they are
    // checked against each other too.
    EXPECT_EQ(document["bases"].size(), summary["basesIdentified"].get<std::size_t>());
    // The report prints openness with six decimals, so the number is turned back into its float
    // and printed the same way, not compared as a number.
    char openness[32];
    std::snprintf(openness, sizeof openness, "%f",
                  static_cast<double>(asFloat(summary["averageOpenness"])));
    EXPECT_EQ(reportRow(report, "Avg openness"), openness);
    double minerals = 0.0;
    for (const json& base : document["bases"]) {
        for (const json& resource : base["resources"]) {
            // Both kinds of mineral count towards the total; any other kind of resource is passed
            // over.
            if (resource["kind"] == "mineral" || resource["kind"] == "richMineral")
                minerals += resource["amount"].get<double>();
        }
    }
    EXPECT_DOUBLE_EQ(minerals, summary["totalMinerals"].get<double>());

    ASSERT_EQ(document["startLocations"].size(), 2u);
    for (const json& start : document["startLocations"]) {
        const json& choke = start["mainChoke"];
        ASSERT_TRUE(choke.is_object());
        const std::string chokeText =
            "at (" + oneDecimal(choke["x"]) + ", " + oneDecimal(choke["y"]) + ")";
        // The spaces after the label are the report's column padding. A change to the column width
        // there has to be made here as well.
        EXPECT_NE(report.find("main choke                 " + chokeText), std::string::npos)
            << chokeText;
        // Base numbers count from 1 and the list from 0: base 1 is element 0.
        const json& main = document["bases"][start["mainBase"].get<int>() - 1];
        EXPECT_EQ(main["role"], "main");
        EXPECT_EQ(main["owner"], start["label"]);
    }
    ASSERT_EQ(document["pairs"].size(), 2u);
    for (const json& pair : document["pairs"]) {
        // Builds the pair's four lines as one string, so the search also proves their order and
        // that nothing stands between them.
        const std::string lines = "  " + pair["title"].get<std::string>() +
                                  "\n    Air: " + oneDecimal(pair["air"]) +
                                  " (Overlord: " + oneDecimal(pair["overlordSeconds"]) +
                                  "s)\n    Ground: " + oneDecimal(pair["ground"]) +
                                  " (Probe: " + oneDecimal(pair["probeSeconds"]) +
                                  "s)\n    Cliff: " + oneDecimal(pair["cliff"]) +
                                  " (Reaper: " + oneDecimal(pair["reaperSeconds"]) + "s)\n";
        EXPECT_NE(report.find(lines), std::string::npos) << lines;
        const json& halls = pair["hallToHall"];
        ASSERT_TRUE(halls.is_object());
        const std::string hallLine = "    hall to hall: Air: " + oneDecimal(halls["air"]) +
                                     " (Overlord: " + oneDecimal(halls["overlordSeconds"]) +
                                     "s), Ground: " + oneDecimal(halls["ground"]) +
                                     " (Probe: " + oneDecimal(halls["probeSeconds"]) +
                                     "s), Cliff: " + oneDecimal(halls["cliff"]) +
                                     " (Reaper: " + oneDecimal(halls["reaperSeconds"]) + "s)\n";
        // Searched together with the pair's own lines. Alone, the hall line could be found under a
        // different pair and still pass.
        EXPECT_NE(report.find(lines + hallLine), std::string::npos) << hallLine;
        // Beside the report's Normal-speed times, the game clock's at Faster speed.
        for (const char* unit : {"overlord", "probe", "reaper"}) {
            const std::string normal = std::string(unit) + "Seconds";
            // The Faster time is the Normal time divided by 1.4, so 14 seconds become 10. Both
            // sides are read as float because the comparison is exact, and the same division done
            // in double could differ in the last digits.
            EXPECT_EQ(pair[normal + "Faster"].get<float>(), pair[normal].get<float>() / 1.4f)
                << unit;
        }
    }
    // Every base has its spot in the report; a main's is its start location.
    for (const json& base : document["bases"]) {
        const json& hall = base["townHall"];
        ASSERT_TRUE(hall.is_object());
        EXPECT_TRUE(base["blockedBy"].is_null());
        // Starts with the separator so that it matches the end of a base's line and not a position
        // printed elsewhere.
        const std::string spot =
            "; town hall at (" + oneDecimal(hall["x"]) + ", " + oneDecimal(hall["y"]) + ")";
        EXPECT_NE(report.find(spot), std::string::npos) << spot;
    }
    for (const json& start : document["startLocations"]) {
        // Goes from the start location through its main base number to that base's hall. The
        // coordinates are compared as they stand in the document, without rounding.
        const json& hall = document["bases"][start["mainBase"].get<int>() - 1]["townHall"];
        EXPECT_EQ(hall["x"], start["x"]);
        EXPECT_EQ(hall["y"], start["y"]);
    }
    // The two mains are the two start locations: one pair of halls, the same figures.
    ASSERT_EQ(document["startLocationPairs"].size(), 1u);
    // Compares whole objects, distances and times alike. It relies on the first entry of pairs
    // being the one between the two mains.
    EXPECT_EQ(document["startLocationPairs"][0]["hallToHall"], document["pairs"][0]["hallToHall"]);
}

// The structure's lists agree with the report's "Regions" section and refer to
// one another by numbers that exist; the frame holds every position.
TEST(AnalysisJson, StructureListsAgreeWithTheReportAndEachOther) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const ProgramRun run =
        runProgram({MAPVANE_PROGRAM, "--analyze", realMapPath("PersephoneAIE"), "--json", "-"},
                   sourceDirectory() + "/data");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const json document = json::parse(run.output);
    const std::string& report = run.errors;
    const json& frame = document["map"]["playable"];
    // The frame runs from x0 up to x1, and its width is their difference: 10 to 170 would be 160
    // cells. That is why x1 may equal the map's full width in the check further down.
    EXPECT_EQ(frame["x1"].get<int>() - frame["x0"].get<int>(),
              document["summary"]["playableWidth"].get<int>());
    EXPECT_EQ(frame["y1"].get<int>() - frame["y0"].get<int>(),
              document["summary"]["playableHeight"].get<int>());
    EXPECT_LE(frame["x1"].get<int>(), document["map"]["width"].get<int>());
    EXPECT_LE(frame["y1"].get<int>(), document["map"]["height"].get<int>());
    // Both edges count as inside, since a position may lie exactly on the frame's border.
    auto inside = [&](const json& x, const json& y) {
        return x.get<double>() >= frame["x0"].get<int>() &&
               x.get<double>() <= frame["x1"].get<int>() &&
               y.get<double>() >= frame["y0"].get<int>() &&
               y.get<double>() <= frame["y1"].get<int>();
    };

    const json& regions = document["regions"];
    const json& chokes = document["chokes"];
    const json& ramps = document["ramps"];
    EXPECT_EQ(reportRow(report, "Regions"), std::to_string(regions.size()));
    EXPECT_EQ(reportRow(report, "Ramps"), std::to_string(ramps.size()));
    // The row says more than the number, so only the text before its first space is compared. If
    // there is no space, the whole value is taken.
    EXPECT_EQ(reportRow(report, "Chokes").substr(0, reportRow(report, "Chokes").find(' ')),
              std::to_string(chokes.size()));
    for (std::size_t i = 0; i < regions.size(); ++i) {
        // Numbers follow the list's order from 1, so region n is element n - 1. The lookups by
        // mainRegion below depend on this.
        EXPECT_EQ(regions[i]["number"], i + 1);
        EXPECT_TRUE(inside(regions[i]["x"], regions[i]["y"]));
        for (const json& base : regions[i]["bases"])
            EXPECT_LE(base.get<std::size_t>(), document["bases"].size());
    }
    for (const json& choke : chokes) {
        for (const json& end : choke["ends"]) EXPECT_TRUE(inside(end[0], end[1]));
        EXPECT_GT(choke["width"].get<double>(), 0.0);
        // The two regions are listed with the lower number first and are never the same one. That
        // makes the check of the second against the size of the list enough for both.
        EXPECT_LT(choke["regions"][0].get<int>(), choke["regions"][1].get<int>());
        EXPECT_LE(choke["regions"][1].get<std::size_t>(), regions.size());
        EXPECT_TRUE(choke["ramp"].is_boolean() && choke["closedByDestructibles"].is_boolean());
    }
    for (const json& ramp : ramps) {
        // Strictly greater: a ramp joins two different levels, and its top is the higher one.
        EXPECT_GT(ramp["topLevel"].get<int>(), ramp["bottomLevel"].get<int>());
        EXPECT_TRUE(inside(ramp["top"]["x"], ramp["top"]["y"]));
    }
    for (const json& start : document["startLocations"]) {
        const int main = start["mainRegion"].get<int>();
        const int ramp = start["mainRamp"].get<int>();
        // These assertions guard the indexing below. A number of 0 would become -1 and, converted
        // to an unsigned index, a position far beyond the list.
        ASSERT_GE(main, 1);
        ASSERT_GE(ramp, 1);
        // The main ramp has to lead out of the main itself, so the first region it lists must be
        // the start location's main region.
        EXPECT_EQ(ramps[static_cast<std::size_t>(ramp - 1)]["regions"][0], main);
        // The rows as the report prints them under the label. The paddings of 16 and 18 spaces
        // bring both values to the same column, as "main region" is two letters longer than "main
        // ramp". The string stops after the x of the ramp's top, so the rest of that row is not
        // checked.
        const std::string rows =
            "  " + start["label"].get<std::string>() + "\n    main region" + std::string(16, ' ') +
            std::to_string(main) + ", " +
            std::to_string(regions[static_cast<std::size_t>(main - 1)]["cells"].get<int>()) +
            " cells\n    main ramp" + std::string(18, ' ') + std::to_string(ramp) + ", top (" +
            oneDecimal(ramps[static_cast<std::size_t>(ramp - 1)]["top"]["x"]);
        EXPECT_NE(report.find(rows), std::string::npos) << rows;
    }
}

// Honorgrounds' naturals lie in pockets behind their mains: each is flagged with its
// start location in the document and on the report's base line. A start location
// without a main-ramp wall says why, and one with a wall says nothing.
TEST(AnalysisJson, PocketBasesAndMissingWallsAreNamed) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const ProgramRun run =
        runProgram({MAPVANE_PROGRAM, "--analyze", realMapPath("HonorgroundsLE"), "--json", "-"},
                   sourceDirectory() + "/data");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const json document = json::parse(run.output);
    const json& bases = document["bases"];
    int pockets = 0;
    // A flagged base holds a start location's label and adds 1; one with null adds 0.
    for (const json& base : bases) pockets += base["pocketOf"].is_string();
    // The loop below looks only at the naturals and mains, so this total is what would catch a
    // flag on some other base.
    EXPECT_EQ(pockets, 4);
    for (const json& start : document["startLocations"]) {
        SCOPED_TRACE(start["label"].get<std::string>());
        const json& natural = bases[start["naturalBase"].get<int>() - 1];
        EXPECT_EQ(natural["pocketOf"], start["label"]);
        EXPECT_TRUE(bases[start["mainBase"].get<int>() - 1]["pocketOf"].is_null());
        // The same label must appear twice on the line, as owner and as the way in: a pocket
        // belongs to the main it lies behind.
        const std::string line = "natural of " + start["label"].get<std::string>() +
                                 ", reached only through the main of " +
                                 start["label"].get<std::string>();
        EXPECT_NE(run.errors.find(line), std::string::npos) << line;
        const json& walls = start["walls"];
        // Comparing two truth values for difference means exactly one of them is null: either
        // there is a wall or there is a reason, never both and never neither.
        EXPECT_NE(walls["mainRamp"].is_null(), walls["mainRampReason"].is_null());
    }
}

// Runs the same map with a file and with standard output as the target, then with a path that
// cannot be written.
TEST(AnalysisJson, AFileGetsTheSameDocument) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const std::string directory = makeTempDirectory("json");
    const std::string path = directory + "/figures.json";
    const std::string data = sourceDirectory() + "/data";
    const ProgramRun toFile = runProgram(
        {MAPVANE_PROGRAM, "--analyze", realMapPath("PersephoneAIE"), "--json", path}, data);
    const ProgramRun toOutput = runProgram(
        {MAPVANE_PROGRAM, "--analyze", realMapPath("PersephoneAIE"), "--json", "-"}, data);
    EXPECT_EQ(toFile.exitStatus, 0);
    EXPECT_NE(toFile.output.find("Rush distances"), std::string::npos);  // the report as usual
    // Compares the two texts whole, so even a line break at the end must be the same in both.
    EXPECT_EQ(contentsOf(path), toOutput.output);
    // The parent folders do not exist. The analysis itself can succeed, yet the exit status must
    // still tell a calling script that its figures were not written.
    const ProgramRun unwritable =
        runProgram({MAPVANE_PROGRAM, "--analyze", realMapPath("PersephoneAIE"), "--json",
                    directory + "/no/such/folder/x.json"},
                   data);
    EXPECT_EQ(unwritable.exitStatus, 1);
    EXPECT_NE(unwritable.errors.find("Could not write the JSON figures"), std::string::npos);
    std::remove(path.c_str());
    // Removing a folder this way works only when it is empty, so the file has to go first.
    std::remove(directory.c_str());
}

}  // namespace
