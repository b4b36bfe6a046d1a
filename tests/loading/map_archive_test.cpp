// Whole loads: broken archives and junk inside them end in a message and a failed or
// partial load, never a crash; every real map of the shared folder loads.
#include "loading/map_archive.h"

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "loading/height_map.h"
#include "loading/mpq_files.h"
#include "loading/terrain_layers.h"
#include "loading/terrain_xml.h"
#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// The same seed gives the same bytes on every run and platform, so a failing case can be repeated.
// The cast keeps the low 8 bits of each number drawn.
Bytes junkBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Replaces what the file held before, which matters where a test writes one name several times.
// The stream closes on return, so the bytes are on disk before the archive is loaded.
void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Binary mode keeps every byte as it is. A file that cannot be opened gives an empty result.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One start location and one mineral field. The field stands at 4.5,4.5, in the cell (4, 4) that
// the test without an Objects file looks at.
const char kObjects[] =
    "<PlacedObjects Version=\"27\">"
    "<ObjectPoint Id=\"1\" Position=\"8,8,0\" Name=\"Start\" Type=\"StartLoc\"/>"
    "<ObjectUnit Id=\"2\" Position=\"4.5,4.5,0\" UnitType=\"MineralField\"/>"
    "</PlacedObjects>";

class MapArchiveLoading : public LoadingFixture {};

// Each refusal names the file and a reason the user can act on.
TEST_F(MapArchiveLoading, FilesThatAreNoArchiveAreRefusedWithTheReason) {
    ASSERT_TRUE(writeTestMap(archivePath("whole"), makeFlatMapParts(16, 16, 1, kObjects)));
    // A good archive, from which the two cut cases below are taken.
    const Bytes whole = readFile(archivePath("whole"));
    const std::string text = "A text file renamed as a map.\n";
    // Each entry is the archive's base name, its bytes and the reason expected in the message. The
    // text and the random bytes have no header to find, while "headonly" and "half" begin as a
    // real archive does and then stop.
    const std::vector<std::tuple<const char*, Bytes, const char*>> cases = {
        {"empty", Bytes{}, "the file is empty"},
        {"junk", junkBytes(5000, 1), "no archive header"},
        {"text", Bytes(text.begin(), text.end()), "no archive header"},
        {"headonly", Bytes(whole.begin(), whole.begin() + 32), "the archive is cut short"},
        {"half", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)),
         "the archive is cut short"},
    };
    for (const auto& [name, bytes, reason] : cases) {
        writeFile(archivePath(name), bytes);
        const LoadOutcome outcome = loadArchive(name);
        EXPECT_EQ(outcome.status, -1) << name;
        // Compares all of standard error, so the refusal has to be this single line with nothing
        // before or after it.
        EXPECT_EQ(outcome.err, std::string("Warning: Could not open map ") + name +
                                   ".SC2Map: not a map archive (" + reason + ")\n")
            << name;
    }
}

TEST_F(MapArchiveLoading, ATruncatedArchiveFailsOrLoadsPartlyWithoutACrash) {
    ASSERT_TRUE(writeTestMap(archivePath("whole"), makeFlatMapParts(64, 64, 1, kObjects)));
    const Bytes whole = readFile(archivePath("whole"));
    // Keeps a quarter, a half, and all but the last 100 bytes. Which of these still load is left
    // open; the test only holds each outcome to its own rule.
    for (const std::size_t keep : {whole.size() / 4, whole.size() / 2, whole.size() - 100}) {
        writeFile(archivePath("cut"),
                  Bytes(whole.begin(), whole.begin() + static_cast<long>(keep)));
        const LoadOutcome outcome = loadArchive("cut");
        if (outcome.status == 0) {
            // A load that reports success has to have the pathing of the whole map, 4096 entries
            // for 64 x 64 cells.
            EXPECT_EQ(map->pathing.size(), static_cast<std::size_t>(64 * 64)) << keep;
        } else {
            // A load that fails has to say something on standard error.
            EXPECT_FALSE(outcome.err.empty()) << keep;
        }
    }
}

TEST_F(MapArchiveLoading, JunkInEachInternalFileGivesItsMessage) {
    struct Case {
        const char* what;
        // Puts the junk in place of one internal file. A plain function pointer is enough because
        // none of the lambdas capture anything.
        void (*spoil)(TestMapParts&, const Bytes&);
        int status;
        std::string message;  // on either stream
    };
    // Junk in MapInfo or t3HeightMap fails the load with -1, as nothing can be built without them.
    // The other files are optional: the load reports them, goes on and ends with 0.
    const std::vector<Case> cases = {
        {"MapInfo", [](TestMapParts& p, const Bytes& j) { p.mapInfo = j; }, -1,
         "  No MapInfo file.\n"},
        {"t3HeightMap", [](TestMapParts& p, const Bytes& j) { p.heightMap = j; }, -1,
         "  No t3HeightMap file.\n"},
        {"t3Terrain.xml",
         [](TestMapParts& p, const Bytes& j) { p.terrainXml = std::string(j.begin(), j.end()); }, 0,
         "  Terrain.xml not read, continuing without ramps...\n"},
        {"PaintedPathingLayer", [](TestMapParts& p, const Bytes& j) { p.paintedPathing = j; }, 0,
         "  PaintedPathingLayer not read, continuing without it...\n"},
        {"Objects",
         [](TestMapParts& p, const Bytes& j) { p.objects = std::string(j.begin(), j.end()); }, 0,
         "  Objects not read, continuing without start locations and resources...\n"},
        {"GameStrings",
         [](TestMapParts& p, const Bytes& j) {
             p.gameStrings["enUS"] = std::string(j.begin(), j.end());
         },
         0,
         "Warning: Could not find a locale to extract map name, using archive filename "
         "instead.\n"},
    };
    for (const Case& c : cases) {
        // Each file is tried with 40 bytes and with 70000. The size is also the seed, so both are
        // the same on every run.
        for (const std::size_t size : {std::size_t{40}, std::size_t{70000}}) {
            // Built anew each time, so that only the file of the current case is spoiled.
            TestMapParts parts = makeFlatMapParts(16, 16, 1, kObjects);
            c.spoil(parts, junkBytes(size, static_cast<unsigned>(size)));
            const LoadOutcome outcome = writeAndLoad(parts, "junk");
            EXPECT_EQ(outcome.status, c.status) << c.what << " " << size;
            // Some of the messages are progress lines on standard output and others are warnings
            // on standard error, so both are searched as one text.
            EXPECT_NE((outcome.out + outcome.err).find(c.message), std::string::npos)
                << c.what << " " << size << "\n"
                << outcome.out << outcome.err;
        }
    }
}

TEST_F(MapArchiveLoading, AnEmptyInternalFileIsReportedAsEmpty) {
    TestMapParts parts = makeFlatMapParts(16, 16, 1, kObjects);
    // The usual Objects content is taken out first, so that the empty entry added on the next line
    // is the only one of that name.
    parts.objects.reset();
    parts.extraFiles["Objects"] = Bytes{};
    const LoadOutcome outcome = writeAndLoad(parts, "emptyobjects");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.err.find("Warning: Objects is empty or invalid.\n"), std::string::npos)
        << outcome.err;
    // The load succeeds, but the start location that kObjects would have placed is not there.
    EXPECT_TRUE(map->startLocations.empty());
}

TEST_F(MapArchiveLoading, AMissingObjectsFileStillLoadsWithNothingPlaced) {
    TestMapParts parts = makeFlatMapParts(16, 16, 1, kObjects);
    parts.objects.reset();
    const LoadOutcome outcome = writeAndLoad(parts, "noobjects");
    EXPECT_EQ(outcome.status, 0);
    // A missing file is told as progress on standard output, unlike the empty file above, which
    // gives a warning.
    EXPECT_NE(outcome.out.find("  No Objects file, (StartLocs, resources, etc.), continuing...\n"),
              std::string::npos);
    // With no Objects file at all, a complaint about absent start locations would only repeat the
    // line above, so it must not appear.
    EXPECT_EQ(outcome.err.find("No start locations have been placed"), std::string::npos);
    EXPECT_TRUE(map->resources.empty());
    // All seven layers are open in the cell where kObjects has its mineral field, so nothing was
    // placed there.
    EXPECT_EQ(layersOf(*map, 4, 4), "1111111");
}

// What one map of the shared folder has to load as. The playable size is in cells, and file
// includes the extension.
struct RealMap {
    const char* file;
    const char* name;
    int playableWidth, playableHeight;
    std::size_t startLocations;
};

// Joins the loading fixture to a test parameter, so each map runs as a test of its own with a
// fresh map object.
class RealMapLoading : public LoadingFixture, public ::testing::WithParamInterface<RealMap> {};

TEST_P(RealMapLoading, LoadsWithItsNameAndPlayableArea) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const RealMap& real = GetParam();
    // Drops the 7 characters of ".SC2Map", so "MoveToBeacon.SC2Map" gives "MoveToBeacon". Every
    // file listed below has to end that way.
    const std::string base = std::string(real.file).substr(0, std::strlen(real.file) - 7);
    // Made here and not through loadArchive, which looks in the test's own directory. The cleanup
    // after the test removes that directory and leaves the shared maps alone.
    map = std::make_unique<MapAnalysis>(mapsDirectory() + "/", base, real.file, settings);
    ::testing::internal::CaptureStdout();
    const int status = loadMap(*map);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Stops on a failed load and prints its progress lines, since the checks below need a loaded
    // map.
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(map->mapName, real.name);
    // The name has to be found by way of the preferred locale, and not by falling back on the
    // archive's file name.
    EXPECT_NE(out.find(std::string("  map name found for preferred locale: [") + real.name + "]"),
              std::string::npos);
    EXPECT_EQ(map->playableWidth, real.playableWidth);
    EXPECT_EQ(map->playableHeight, real.playableHeight);
    EXPECT_EQ(map->startLocations.size(), real.startLocations);
}

INSTANTIATE_TEST_SUITE_P(
    SharedMaps, RealMapLoading,
    ::testing::Values(RealMap{"BuildMarines.SC2Map", "MacroEconomy", 44, 36, 1},
                      RealMap{"CollectMineralShards.SC2Map", "MovementBeaconUnselected", 44, 36, 1},
                      RealMap{"CollectMineralsAndGas.SC2Map", "MacroEconomy", 44, 36, 1},
                      RealMap{"DefeatRoaches.SC2Map", "CombatFocus", 44, 36, 2},
                      RealMap{"DefeatZerglingsAndBanelings.SC2Map", "CombatFocus", 44, 36, 2},
                      RealMap{"FindAndDefeatZerglings.SC2Map", "CombatGroup", 44, 36, 2},
                      RealMap{"MoveToBeacon.SC2Map", "Movement01", 44, 36, 1},
                      RealMap{"LeyLinesAIE.SC2Map", "Ley Lines AIE", 146, 126, 2},
                      RealMap{"MagannathaAIE.SC2Map", "Magannatha AIE", 140, 140, 2},
                      // MapInfo says y 17 to 163; the game plays 18 to 162.
                      RealMap{"PersephoneAIE.SC2Map", "Persephone AIE", 124, 144, 2}),
    [](const ::testing::TestParamInfo<RealMap>& param) {
        // The part before the dot becomes the test's name, because GoogleTest takes only letters,
        // digits and underscores there.
        const std::string file = param.param.file;
        return file.substr(0, file.find('.'));
    });

// The 8 o'clock main ramp of Ley Lines: a wall after the cliff rules, open for ground
// movement (but not for building) once the terrain's ramps are applied.
TEST_F(MapArchiveLoading, ALadderMapsRampOpensItsCells) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const std::string path = realMapPath("LeyLinesAIE");
    // The steps of a load are called one at a time here, so that the cell can be looked at between
    // the cliff rules and the ramps.
    map = std::make_unique<MapAnalysis>(mapsDirectory() + "/", "LeyLinesAIE", "LeyLinesAIE.SC2Map",
                                        settings);
    MapFiles files;
    ASSERT_TRUE(readMpqArchive(path, mapFileNamesToRead(Configuration{}), files));
    // The order matters: the height map is checked against the sizes from MapInfo, the cliff
    // layers are built from the levels it gives, and the ramps then open cells that the cliffs
    // closed.
    ASSERT_EQ(readMapInfo(*map, files), 0);
    ASSERT_EQ(readHeightMap(*map, files), 0);
    buildCliffLayers(*map);
    // Only layers 0 and 1 are checked at this point, and both are closed.
    EXPECT_EQ(layersOf(*map, 15, 31).substr(0, 2), "00");
    EXPECT_EQ(readTerrainXml(*map, files), 0);
    // Layers 0 to 4 are now open, while 5 and 6 stay closed.
    EXPECT_EQ(layersOf(*map, 15, 31), "1111100");
}

}  // namespace
