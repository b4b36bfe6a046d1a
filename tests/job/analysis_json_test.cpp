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

using nlohmann::json;

namespace {

// The float the document's number was written from (the shortest decimal that reads
// back as that float), as the report prints it.
float asFloat(const json& value) { return static_cast<float>(value.get<double>()); }

std::string oneDecimal(const json& value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(asFloat(value)));
    return text;
}

// The value the report prints after a row's label, e.g. "Bases identified".
std::string reportRow(const std::string& report, const std::string& label) {
    std::smatch found;
    const std::regex row("\n  " + label + " +([^\n]*)\n");
    return std::regex_search(report, found, row) ? found[1].str() : "";
}

TEST(AnalysisJson, MatchesTheReportOfTheSameRun) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const ProgramRun run = runProgram(
        {MAPVANE_PROGRAM, "--analyze", realMapPath("LeyLinesAIE"), "--json", "-"},
        sourceDirectory() + "/data");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const json document = json::parse(run.output);  // the document alone, or this throws
    const std::string& report = run.errors;

    EXPECT_EQ(document["schema"], "mapvane-analysis");
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["map"]["name"], "Ley Lines AIE");
    const json& summary = document["summary"];
    EXPECT_EQ(reportRow(report, "Playable area"),
              std::to_string(summary["playableWidth"].get<int>()) + " x " +
                  std::to_string(summary["playableHeight"].get<int>()));
    EXPECT_EQ(reportRow(report, "Bases identified"),
              std::to_string(summary["basesIdentified"].get<int>()));
    EXPECT_EQ(document["bases"].size(), summary["basesIdentified"].get<std::size_t>());
    char openness[32];
    std::snprintf(openness, sizeof openness, "%f",
                  static_cast<double>(asFloat(summary["averageOpenness"])));
    EXPECT_EQ(reportRow(report, "Avg openness"), openness);
    double minerals = 0.0;
    for (const json& base : document["bases"]) {
        for (const json& resource : base["resources"]) {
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
        EXPECT_NE(report.find("main choke                 " + chokeText), std::string::npos)
            << chokeText;
        const json& main = document["bases"][start["mainBase"].get<int>() - 1];
        EXPECT_EQ(main["role"], "main");
        EXPECT_EQ(main["owner"], start["label"]);
    }
    ASSERT_EQ(document["pairs"].size(), 2u);
    for (const json& pair : document["pairs"]) {
        const std::string lines = "  " + pair["title"].get<std::string>() + "\n    Air: " +
                                  oneDecimal(pair["air"]) + " (Overlord: " +
                                  oneDecimal(pair["overlordSeconds"]) + "s)\n    Ground: " +
                                  oneDecimal(pair["ground"]) + " (Probe: " +
                                  oneDecimal(pair["probeSeconds"]) + "s)\n    Cliff: " +
                                  oneDecimal(pair["cliff"]) + " (Reaper: " +
                                  oneDecimal(pair["reaperSeconds"]) + "s)\n";
        EXPECT_NE(report.find(lines), std::string::npos) << lines;
        const json& halls = pair["hallToHall"];
        ASSERT_TRUE(halls.is_object());
        const std::string hallLine = "    hall to hall: Air: " + oneDecimal(halls["air"]) +
                                     " (Overlord: " + oneDecimal(halls["overlordSeconds"]) +
                                     "s), Ground: " + oneDecimal(halls["ground"]) + " (Probe: " +
                                     oneDecimal(halls["probeSeconds"]) + "s), Cliff: " +
                                     oneDecimal(halls["cliff"]) + " (Reaper: " +
                                     oneDecimal(halls["reaperSeconds"]) + "s)\n";
        EXPECT_NE(report.find(lines + hallLine), std::string::npos) << hallLine;
    }
    // Every base has its spot in the report; a main's is its start location.
    for (const json& base : document["bases"]) {
        const json& hall = base["townHall"];
        ASSERT_TRUE(hall.is_object());
        EXPECT_TRUE(base["blockedBy"].is_null());
        const std::string spot = "; town hall at (" + oneDecimal(hall["x"]) + ", " + oneDecimal(hall["y"]) + ")";
        EXPECT_NE(report.find(spot), std::string::npos) << spot;
    }
    for (const json& start : document["startLocations"]) {
        const json& hall = document["bases"][start["mainBase"].get<int>() - 1]["townHall"];
        EXPECT_EQ(hall["x"], start["x"]);
        EXPECT_EQ(hall["y"], start["y"]);
    }
    // The two mains are the two start locations: one pair of halls, the same figures.
    ASSERT_EQ(document["startLocationPairs"].size(), 1u);
    EXPECT_EQ(document["startLocationPairs"][0]["hallToHall"], document["pairs"][0]["hallToHall"]);
}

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
    EXPECT_EQ(contentsOf(path), toOutput.output);
    const ProgramRun unwritable = runProgram(
        {MAPVANE_PROGRAM, "--analyze", realMapPath("PersephoneAIE"), "--json",
         directory + "/no/such/folder/x.json"},
        data);
    EXPECT_EQ(unwritable.exitStatus, 1);
    EXPECT_NE(unwritable.errors.find("Could not write the JSON figures"), std::string::npos);
    std::remove(path.c_str());
    std::remove(directory.c_str());
}

}  // namespace
