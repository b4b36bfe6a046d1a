// The test-map builder writes archives that the archive library reads back byte for byte.
#include "support/map_builder.h"

#include <StormLib.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Builds archives with the test-map builder and opens them again with StormLib, so the builder is
// judged by a reader other than itself. One test writes a full set of parts to a temporary
// directory and compares each entry with the bytes that went in. The other two need no archive:
// they index straight into the bytes of a generated MapInfo and height map to pin the offsets that
// the loading tests depend on.
Bytes readBack(HANDLE archive, const std::string& name) {
    HANDLE file = nullptr;
    // The one-byte answer keeps a file that cannot be opened apart from an empty one, which comes
    // back with no bytes.
    if (!SFileOpenFileEx(archive, name.c_str(), 0, &file)) return {0xEE};
    const DWORD size = SFileGetFileSize(file, nullptr);
    Bytes data(size == SFILE_INVALID_SIZE ? 0 : size);
    DWORD read = 0;
    if (size > 0) SFileReadFile(file, data.data(), size, &read, nullptr);
    SFileCloseFile(file);
    // Shrinking to the count really read makes a short read show as a length mismatch instead of
    // hiding behind zero padding.
    data.resize(read);
    return data;
}

class ArchiveBuilder : public ::testing::Test {
  protected:
    void SetUp() override { directory = makeTempDirectory("builder"); }
    void TearDown() override { std::filesystem::remove_all(directory); }
    std::string directory;
};

TEST_F(ArchiveBuilder, EveryPartReadsBackUnchanged) {
    TestMapParts parts = makeFlatMapParts(8, 6, 2, "<PlacedObjects Version=\"26\"/>", "Tiny");
    parts.paintedPathing = makePaintedPathing([](int n) { return static_cast<std::uint8_t>(n); });
    // The key is a locale and becomes the folder prefix of the entry read back below as
    // deDE.SC2Data.
    parts.gameStrings["deDE"] = "DocInfo/Name=Winzig\r\n";
    parts.extraFiles["Raw\\Blob"] = {1, 2, 3};
    parts.extraFiles["Empty"] = {};
    const std::string path = directory + "/parts.SC2Map";
    ASSERT_TRUE(writeTestMap(path, parts));

    HANDLE archive = nullptr;
    ASSERT_TRUE(SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &archive));
    EXPECT_EQ(readBack(archive, "MapInfo"), *parts.mapInfo);
    EXPECT_EQ(readBack(archive, "t3HeightMap"), *parts.heightMap);
    EXPECT_EQ(readBack(archive, "t3Terrain.xml"), bytesOf(*parts.terrainXml));
    EXPECT_EQ(readBack(archive, "PaintedPathingLayer"), *parts.paintedPathing);
    EXPECT_EQ(readBack(archive, "Objects"), bytesOf(*parts.objects));
    EXPECT_EQ(readBack(archive, "deDE.SC2Data\\LocalizedData\\GameStrings.txt"),
              bytesOf("DocInfo/Name=Winzig\r\n"));
    EXPECT_EQ(readBack(archive, "Raw\\Blob"), (Bytes{1, 2, 3}));
    // Presence is checked apart from content, since a zero-length entry must exist in the archive
    // and not be dropped by the writer.
    EXPECT_TRUE(SFileHasFile(archive, "Empty"));
    EXPECT_TRUE(readBack(archive, "Empty").empty());
    EXPECT_FALSE(SFileHasFile(archive, "MissingFile"));
    SFileCloseArchive(archive);
}

TEST_F(ArchiveBuilder, MapInfoPutsTheSizeWhereItsVersionSays) {
    struct Case {
        std::uint32_t version;
        std::size_t widthOffset;
    };
    for (const Case& c : {Case{23, 8}, Case{24, 16}, Case{39, 16}}) {
        const Bytes info = makeMapInfo(c.version, 200, 184, 26, 24, 172, 150);
        // Comparing single bytes is enough because the fields are little-endian and both sizes are
        // below 256, so the low byte holds the whole value.
        EXPECT_EQ(info[c.widthOffset], 200) << c.version;
        EXPECT_EQ(info[c.widthOffset + 4], 184) << c.version;
    }
}

TEST_F(ArchiveBuilder, HeightMapHasOneSixByteRecordPerVertex) {
    const Bytes map =
        makeHeightMap(3, 2, [](int x, int y) { return static_cast<std::uint8_t>(x + y); });
    // The header takes 32 bytes; 3 by 2 vertices at six bytes each add 36, giving 68.
    ASSERT_EQ(map.size(), 32u + 6u * 3u * 2u);
    EXPECT_EQ(map[8], 3);
    EXPECT_EQ(map[12], 2);
    // Records run along x first, so this vertex has index 2 + 1 * 3 = 5 and starts at 32 + 30 =
    // 62. Its height byte is four further on, at 66, and holds 2 + 1 = 3.
    EXPECT_EQ(map[32 + 6 * (2 + 1 * 3) + 4], 3);  // vertex (2, 1)
}

}  // namespace
