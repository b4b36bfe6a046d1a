// A folder map is one map wherever a map is taken: given to the program, it gives
// the report its archive gives, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/map_builder.h"
#include "support/program_run.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

namespace fs = std::filesystem;

// The program's report on one map, run from data/ as a user runs it.
std::string reportOf(const std::string& map) {
    const ProgramRun run =
        runProgram({MAPVANE_PROGRAM, "--analyze", map}, sourceDirectory() + "/data");
    EXPECT_EQ(run.exitStatus, 0) << map << "\n" << run.errors;
    return run.output;
}

class FolderMaps : public testing::Test {
  protected:
    void SetUp() override { directory = makeTempDirectory("folder-maps"); }
    void TearDown() override { fs::remove_all(directory); }
    std::string directory;
};

// The shared maps were packed from folder maps: unpacked again, each is the same map.
TEST_F(FolderMaps, EachSharedMapUnpackedToAFolderGivesItsArchivesReport) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    int compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(mapsDirectory())) {
        if (entry.path().extension() != ".SC2Map") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string folder = directory + "/" + name;
        ASSERT_TRUE(unpackArchiveToFolder(entry.path().string(), folder));
        const std::string fromArchive = reportOf(entry.path().string());
        ASSERT_NE(fromArchive.find("Loaded map"), std::string::npos) << fromArchive;
        EXPECT_EQ(reportOf(folder), fromArchive);
        fs::remove_all(folder);
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

TEST_F(FolderMaps, AFolderMapOfTheTestMapBuilderGivesItsArchivesReport) {
    const std::string objects = "<PlacedObjects Version=\"27\">" + startLocationElement(10, 10) +
                                startLocationElement(40, 40) +
                                unitElement("MineralField", 6.5f, 10.5f) +
                                unitElement("VespeneGeyser", 14.5f, 6.5f) +
                                unitElement("MineralField", 44.5f, 40.5f) + "</PlacedObjects>";
    const TestMapParts parts = makeFlatMapParts(48, 48, 1, objects, "Built Map");
    const std::string archive = directory + "/archive/Built.SC2Map";
    const std::string folder = directory + "/folder/Built.SC2Map";
    fs::create_directories(directory + "/archive");
    ASSERT_TRUE(writeTestMap(archive, parts));
    ASSERT_TRUE(writeTestMapFolder(folder, parts));
    const std::string fromArchive = reportOf(archive);
    ASSERT_NE(fromArchive.find("Loaded map \"Built Map\" (Built.SC2Map)"), std::string::npos)
        << fromArchive;
    EXPECT_EQ(reportOf(folder), fromArchive);
    EXPECT_EQ(reportOf(folder + "/"), fromArchive);  // as a shell completes a folder's name
}

}  // namespace
