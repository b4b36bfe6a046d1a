// The real maps of other eras (the game's own 2010 maps, a 2011 editor map, 2013-2015
// ladder maps, 2023 maps of the newest editor), each analysed by the program as a user
// runs it: it loads without a warning (but for naming the types of objects today's
// game data no longer defines), every main has its choke and the mains reach each
// other by ground.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

using nlohmann::json;

namespace {

struct EraMap {
    const char* name;
    int startLocations;
    int bases;  // -1: not held to a figure
    // The warning naming the placed types today's data does not define; null: none.
    const char* unknownTypesWarning = nullptr;
};

// The errors without the one expected line.
std::string withoutLine(std::string errors, const char* line) {
    if (!line) return errors;
    const std::size_t at = errors.find(line);
    if (at != std::string::npos) errors.erase(at, std::string(line).size());
    return errors;
}

void PrintTo(const EraMap& map, std::ostream* out) { *out << map.name; }

// Ground distances of unreachable pairs are reported as this.
constexpr double kUnreachable = 9000000.0;

class MapsOfEveryEra : public testing::TestWithParam<EraMap> {};

TEST_P(MapsOfEveryEra, AnalyseWithoutWarningsAndWithChokesAndGroundPaths) {
    const EraMap& era = GetParam();
    const std::string path = eraMapsDirectory() + "/" + era.name + ".SC2Map";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no map at " << path;
    const ProgramRun run = runProgram({MAPVANE_PROGRAM, "--analyze", path, "--json", "-"},
                                      sourceDirectory() + "/data");
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    if (era.unknownTypesWarning) {
        EXPECT_NE(run.errors.find(era.unknownTypesWarning), std::string::npos) << run.errors;
    }
    EXPECT_EQ(withoutLine(run.errors, era.unknownTypesWarning).find("Warning:"), std::string::npos)
        << run.errors;
    EXPECT_EQ(run.errors.find("ERROR:"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("No Terrain.xml file"), std::string::npos) << run.errors;
    const json document = json::parse(run.output);
    const json& starts = document["startLocations"];
    EXPECT_EQ(starts.size(), static_cast<std::size_t>(era.startLocations));
    if (era.bases >= 0) {
        EXPECT_EQ(document["summary"]["basesIdentified"], era.bases);
    }
    for (const json& start : starts) {
        EXPECT_GE(start["mainChoke"]["x"].get<double>(), 0.0) << start["label"];
    }
    for (const json& pair : document["pairs"]) {
        EXPECT_LT(pair["ground"].get<double>(), kUnreachable) << pair["title"];
    }
    if (era.startLocations >= 2) {
        EXPECT_FALSE(document["pairs"].empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    RealMaps, MapsOfEveryEra,
    testing::Values(
        EraMap{"Metalopolis", 4, 12},
        EraMap{"XelNagaCaverns", 2, 10,
               "Warning: 2 placed objects of 1 types the game's data does not know are not "
               "stamped: DestructibleRampDiagonalULBR.\n"},
        EraMap{"LostTemple", 4, -1}, EraMap{"ShakurasPlateau", 4, -1},
        EraMap{"SteppesofWar", 2, -1}, EraMap{"GalaxyGreatMapV23", 0, 0},
        EraMap{"BenchmarkerAkilonWastes", 2, -1}, EraMap{"BenchmarkerOvergrowthLE", 2, -1},
        EraMap{"BenchmarkerDashandTerminalLE", 2, -1},
        EraMap{"BenchmarkerMoonlightMadmessLE", 2, -1}, EraMap{"DragonScalesLE", 2, -1},
        EraMap{"HardLeadLE", 2, -1}, EraMap{"NeoHumanityLE", 2, -1}, EraMap{"AlcyoneLE", 2, -1}),
    [](const testing::TestParamInfo<EraMap>& param) { return std::string(param.param.name); });

}  // namespace
