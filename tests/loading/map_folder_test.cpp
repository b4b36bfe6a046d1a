// Folder maps: internal names found in any letter case and with "\" read as "/",
// nothing outside the folder ever read, and a folder map loads as its archive does.
#include "loading/map_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "loading/map_archive.h"
#include "loading/map_file_frames.h"
#include "loading/mpq_files.h"
#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

namespace fs = std::filesystem;

class MapFolderTest : public LoadingFixture {
  protected:
    std::string folder() const { return directory + "/Folder.SC2Map"; }

    void put(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(writeFolderFile(folder() + "/" + name, bytesOf(text)));
    }

    // Reads one internal name of the folder, with what was said on standard error.
    MapFile readOne(const std::string& name, std::string* said = nullptr) const {
        MapFiles files;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(readMapFolder(folder(), {name}, files));
        const std::string err = testing::internal::GetCapturedStderr();
        if (said) *said = err;
        return files.files[name];
    }
};

struct NameCase {
    std::string onDisk;  // path below the folder; "/" makes folders
    std::string asked;   // internal name as the loader asks for it
};

TEST_F(MapFolderTest, InternalNamesMatchInAnyLetterCaseWithBackslashesAsFolders) {
    const std::vector<NameCase> cases = {
        {"MapInfo", "MapInfo"},
        {"mapinfo", "MapInfo"},
        {"T3HEIGHTMAP", "t3HeightMap"},
        {"enUS.SC2Data/LocalizedData/GameStrings.txt",
         "enUS.SC2Data\\LocalizedData\\GameStrings.txt"},
        {"ENUS.sc2data/localizeddata/GAMESTRINGS.TXT",
         "enUS.SC2Data\\LocalizedData\\GameStrings.txt"},
        // Unpacked by a tool that kept the archive's backslashes in one file name.
        {"deDE.SC2Data\\LocalizedData\\GameStrings.txt",
         "deDE.SC2Data\\LocalizedData\\GameStrings.txt"},
        {"frFR.SC2Data\\LocalizedData/GameStrings.txt",
         "frFR.SC2Data\\LocalizedData\\GameStrings.txt"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.onDisk);
        fs::remove_all(folder());
        put(c.onDisk, "bytes of " + c.onDisk);
        std::string said;
        const MapFile file = readOne(c.asked, &said);
        EXPECT_EQ(file.state, MapFileState::Present);
        EXPECT_EQ(file.bytes, bytesOf("bytes of " + c.onDisk));
        EXPECT_EQ(said, "");
    }
}

TEST_F(MapFolderTest, OfNamesDifferingInCaseTheOneSpelledAsAskedWinsElseTheFirstAndSaysSo) {
    put("MAPINFO", "upper");
    put("mapinfo", "lower");
    std::string said;
    EXPECT_EQ(readOne("MapInfo", &said).bytes, bytesOf("upper"));  // "M" sorts before "m"
    EXPECT_EQ(said, "Warning: Map folder " + folder() +
                        " holds 2 files named MapInfo in different letter case; reading "
                        "MAPINFO.\n");
    put("MapInfo", "exact");
    EXPECT_EQ(readOne("MapInfo", &said).bytes, bytesOf("exact"));
    EXPECT_EQ(said, "");
}

TEST_F(MapFolderTest, EmptyMissingAndNonRegularFilesAreNotPresent) {
    put("Objects", "");
    ASSERT_EQ(mkfifo((folder() + "/t3Terrain.xml").c_str(), 0600), 0);  // must not block
    fs::create_directories(folder() + "/MapInfo");
    EXPECT_EQ(readOne("Objects").state, MapFileState::EmptyOrInvalid);
    EXPECT_EQ(readOne("t3Terrain.xml").state, MapFileState::Absent);
    EXPECT_EQ(readOne("MapInfo").state, MapFileState::Absent);
    EXPECT_EQ(readOne("t3HeightMap").state, MapFileState::Absent);
}

// Every way out of the folder: a link to a file outside, a link to a folder
// outside, names whose backslashes climb out or start at the root. Each is skipped
// with a warning, and the bytes outside are never read.
TEST_F(MapFolderTest, NothingOutsideTheFolderIsRead) {
    const std::string outside = directory + "/outside";
    ASSERT_TRUE(writeFolderFile(outside + "/secret", bytesOf("SECRET")));
    ASSERT_TRUE(writeFolderFile(outside + "/LocalizedData/GameStrings.txt",
                                bytesOf("DocInfo/Name=SECRET\r\n")));
    fs::create_directories(folder());
    fs::create_symlink(outside + "/secret", folder() + "/MapInfo");
    fs::create_symlink("../outside/secret", folder() + "/t3HeightMap");
    fs::create_symlink(outside, folder() + "/enUS.SC2Data");
    put("..\\outside\\secret", "a name that climbs");
    put("\\Objects", "an absolute name");
    put("sub/..\\..\\t3Terrain.xml", "a name that climbs from below");

    MapFiles files;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(readMapFolder(folder(), mapFileNamesToRead(Configuration{}), files));
    const std::string said = testing::internal::GetCapturedStderr();
    for (const auto& [name, file] : files.files) {
        EXPECT_EQ(file.state, MapFileState::Absent) << name;
    }
    const std::string prefix = "Warning: Skipped ";
    const std::string in = " in map folder " + folder() + ": ";
    for (const std::string& line : {
             prefix + "..\\outside\\secret" + in + "its name leads out of its folder.\n",
             prefix + "MapInfo" + in + "symbolic links are not followed.\n",
             prefix + "\\Objects" + in + "its name leads out of its folder.\n",
             prefix + "enUS.SC2Data" + in + "symbolic links are not followed.\n",
             prefix + "sub/..\\..\\t3Terrain.xml" + in + "its name leads out of its folder.\n",
             prefix + "t3HeightMap" + in + "symbolic links are not followed.\n",
         }) {
        EXPECT_NE(said.find(line), std::string::npos) << line << "in:\n" << said;
    }
}

struct FolderCase {
    std::string name;
    bool folder;  // made as a folder; otherwise as a file
    bool mapFolder;
};

TEST_F(MapFolderTest, OnlyAFolderWhoseNameEndsInSC2MapIsAFolderMap) {
    const std::vector<FolderCase> cases = {
        {"Ley.SC2Map", true, true},       {"ley.sc2map", true, true}, {"Ley.SC2Map.d", true, false},
        {"Archive.SC2Map", false, false}, {"Plain", true, false},
    };
    for (const FolderCase& c : cases) {
        const std::string path = directory + "/" + c.name;
        if (c.folder) {
            fs::create_directories(path);
        } else {
            std::ofstream(path) << "x";
        }
        EXPECT_EQ(isMapFolder(path), c.mapFolder) << c.name;
    }
    EXPECT_FALSE(isMapFolder(directory + "/Missing.SC2Map"));
}

// The same parts as an archive and as a folder fill the same record.
TEST_F(MapFolderTest, AFolderMapGivesTheFilesItsArchiveGives) {
    TestMapParts parts = makeFlatMapParts(
        16, 16, 1,
        "<PlacedObjects Version=\"27\">" + startLocationElement(8, 8) + "</PlacedObjects>");
    parts.terrainXml = makeTerrainXml("114", 16, 16, "");
    parts.paintedPathing =
        makePaintedPathing([](int n) { return static_cast<std::uint8_t>(n % 3); });
    parts.extraFiles["CellAttribute_0"] = Bytes(300, 7);
    ASSERT_TRUE(writeTestMap(archivePath("Built"), parts));
    ASSERT_TRUE(writeTestMapFolder(folder(), parts));
    MapFiles fromArchive;
    MapFiles fromFolder;
    ASSERT_TRUE(
        readMpqArchive(archivePath("Built"), mapFileNamesToRead(Configuration{}), fromArchive));
    ASSERT_TRUE(readMapFolder(folder(), mapFileNamesToRead(Configuration{}), fromFolder));
    ASSERT_EQ(fromArchive.files.size(), fromFolder.files.size());
    for (const auto& [name, file] : fromArchive.files) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fromFolder.files[name].state, file.state);
        EXPECT_EQ(fromFolder.files[name].bytes, file.bytes);
    }
}

struct BoundCase {
    const char* what;
    std::uint64_t mapInfoSize;  // sparse files of these sizes
    std::uint64_t heightMapSize;
    std::chrono::milliseconds timeLimit;
    // The warning is "Warning: " + before + the folder's path + after; none: read.
    std::string before;
    std::string after;
};

// A folder map is held to the archive reader's bounds: the files to read hold at
// most kMaxMapFilesTotalSize bytes together and take at most its time to read. A
// folder beyond them is not read at all (a folder of 21 sparse files of 256 MiB
// once took 27 s and 5.8 GB before failing); a single file too large to be a map
// file counts for nothing, as in an archive.
TEST_F(MapFolderTest, AFolderBeyondTheArchiveReadersBoundsIsNotRead) {
    const std::uint64_t half = kMaxMapFilesTotalSize / 2;
    const std::vector<BoundCase> cases = {
        {"two files over the total", half + 1, half, std::chrono::seconds(20), "Map folder ",
         ": the files to read hold 268435457 bytes, more than the 268435456 bytes a map may "
         "hold; it is not read.\n"},
        {"one file too large for a map file", 5, std::uint64_t{kMaxArchiveFileSize} + 1,
         std::chrono::seconds(20), "", ""},
        {"past the time limit", 5, 5, std::chrono::milliseconds(0), "Reading map folder ",
         " took longer than 0 ms; it is not read.\n"},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder());
        put("MapInfo", "");
        put("t3HeightMap", "");
        fs::resize_file(folder() + "/MapInfo", c.mapInfoSize);
        fs::resize_file(folder() + "/t3HeightMap", c.heightMapSize);
        MapFiles files;
        testing::internal::CaptureStderr();
        const bool read =
            readMapFolderWithin(c.timeLimit, folder(), {"MapInfo", "t3HeightMap"}, files);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, c.before.empty());
        if (c.before.empty()) {
            EXPECT_EQ(said, "");
            EXPECT_EQ(files.files["MapInfo"].state, MapFileState::Present);
            EXPECT_EQ(files.files["t3HeightMap"].state, MapFileState::EmptyOrInvalid);
        } else {
            EXPECT_EQ(said, "Warning: " + c.before + folder() + c.after);
            EXPECT_TRUE(files.files.empty());
        }
    }
}

}  // namespace
