// The height map: size checks against MapInfo, cliff levels above 3, and which
// vertices are kept.
#include "loading/height_map.h"

#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Whole map 8 x 6 cells (9 x 7 vertices); playable cells 2-5 x 1-4 (vertices 2-6 x 1-5).
std::unique_ptr<MapAnalysis> makeHeightMapTarget() { return makeSizedMap(8, 6, 2, 1, 6, 5); }

// Levels run from 0 to 3 and differ between direct neighbours: (2, 1) gives 0, (3, 1) gives 1 and
// (2, 2) gives 2. Reading one column or one row off therefore shows up as a wrong level.
std::uint8_t patternLevel(int x, int y) { return static_cast<std::uint8_t>((x + 2 * y) % 4); }

Bytes validHeightMap() { return makeHeightMap(9, 7, patternLevel); }

// Writes the value lowest byte first, so 0x7FFFFFFF becomes FF FF FF 7F. The bytes are taken by
// value, which leaves the caller's valid file as it was for the next case.
Bytes withU32(Bytes bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = (value >> (8 * i)) & 0xFF;
    return bytes;
}

struct HeightMapCase {
    const char* what;
    Bytes data;
    // The whole of standard error, so a second message would fail the case too.
    std::string warning;
};

TEST(HeightMapParsing, RefusesEachBadFile) {
    const Bytes valid = validHeightMap();
    const Bytes shortByOne(valid.begin(), valid.end() - 1);
    Bytes badMagic = valid;
    badMagic[0] = 'X';
    // The counts across and up sit at offsets 8 and 12. They are read as signed, which is why
    // 0xFFFFFFFF is reported as -1. The last two cases have a good header and fail only for want
    // of vertex records.
    const std::vector<HeightMapCase> cases = {
        {"fewer than 32 bytes", Bytes(valid.begin(), valid.begin() + 31),
         "Warning: t3HeightMap is invalid.\n"},
        {"a wrong magic word", badMagic, "Warning: Incorrect magic word for t3HeightMap.\n"},
        {"one vertex too few across", withU32(valid, 8, 8),
         "Warning: Terrain dimensions 8x7 in t3HeightMap do not match 9x7 from MapInfo.\n"},
        {"a negative count up", withU32(valid, 12, 0xFFFFFFFFu),
         "Warning: Terrain dimensions 9x-1 in t3HeightMap do not match 9x7 from MapInfo.\n"},
        {"a huge count across", withU32(valid, 8, 0x7FFFFFFF),
         "Warning: Terrain dimensions 2147483647x7 in t3HeightMap do not match 9x7 from "
         "MapInfo.\n"},
        {"one byte short", shortByOne, "Warning: Unexpected end-of-file in t3HeightMap.\n"},
        {"only the header", Bytes(valid.begin(), valid.begin() + 32),
         "Warning: Unexpected end-of-file in t3HeightMap.\n"},
    };
    for (const HeightMapCase& c : cases) {
        // A new map for each case, so that levels left by one file cannot be mistaken for
        // another's.
        const auto m = makeHeightMapTarget();
        int status = 0;
        const std::string err = stderrOf([&] { status = parseHeightMap(c.data, *m); });
        EXPECT_EQ(status, -1) << c.what;
        EXPECT_EQ(err, c.warning) << c.what;
        // A refused file leaves nothing behind, even when just its last byte is missing.
        EXPECT_TRUE(m->cliffLevels.empty()) << c.what;
    }
}

TEST(HeightMapParsing, KeepsTheCliffLevelsOfThePlayableVertices) {
    const auto m = makeHeightMapTarget();
    Bytes exact = validHeightMap();
    // A 32 byte header and then 6 bytes for each of the 63 vertices, 410 bytes in all. The offsets
    // written by the tests below rest on this layout.
    ASSERT_EQ(exact.size(), 32u + 6u * 9u * 7u);
    ASSERT_EQ(parseHeightMap(exact, *m), 0);
    ASSERT_EQ(m->cliffLevels.size(), 5u * 5u);
    for (int py = 0; py < 5; ++py) {
        for (int px = 0; px < 5; ++px) {
            // Kept levels are stored row by row, counted from the playable corner: px 4, py 4 is
            // entry 24 and stands for vertex (6, 5) of the whole map.
            EXPECT_EQ(m->cliffLevels[static_cast<std::size_t>(px + py * 5)],
                      patternLevel(px + 2, py + 1))
                << px << "," << py;
        }
    }
    // The same data asked for in whole map coordinates, at the last vertex that is kept.
    EXPECT_EQ(m->cliffLevelAt(fromVertex(m->frame, 6, 5)), patternLevel(6, 5));
}

TEST(HeightMapParsing, HigherLevelsInTheBorderAreIgnored) {
    const auto m = makeHeightMapTarget();
    Bytes bordered = validHeightMap();
    // The level is at byte 4 of a record, and records run row by row, 9 to a row. Vertex (7, 3) is
    // record 34, so its level is at 32 + 204 + 4 = 240.
    bordered[32 + 6 * 0 + 4] = 5;            // vertex (0, 0)
    bordered[32 + 6 * (7 + 3 * 9) + 4] = 4;  // vertex (7, 3): just right of the playable ones
    ASSERT_EQ(parseHeightMap(bordered, *m), 0);
    // The playable vertex right beside the changed one keeps its own level.
    EXPECT_EQ(m->cliffLevelAt(fromVertex(m->frame, 6, 3)), patternLevel(6, 3));
}

TEST(HeightMapParsing, LevelsAboveThreeAreLevelsToo) {
    // The newer editors' maps raise playable ground to level 4 and above.
    const auto m = makeHeightMapTarget();
    Bytes higher = validHeightMap();
    higher[32 + 6 * (3 + 2 * 9) + 4] = 4;    // vertex (3, 2)
    // 255 is the largest value the byte can hold and has to come back as 255, not as a negative
    // number.
    higher[32 + 6 * (4 + 2 * 9) + 4] = 255;  // vertex (4, 2)
    ASSERT_EQ(parseHeightMap(higher, *m), 0);
    EXPECT_EQ(m->cliffLevelAt(fromVertex(m->frame, 3, 2)), 4);
    EXPECT_EQ(m->cliffLevelAt(fromVertex(m->frame, 4, 2)), 255);
}

TEST(HeightMapParsing, ExtraBytesAfterTheRecordsAreIgnored) {
    const auto m = makeHeightMapTarget();
    Bytes longer = validHeightMap();
    longer.insert(longer.end(), 10, 0xFF);
    EXPECT_EQ(parseHeightMap(longer, *m), 0);
}

class HeightMapLoading : public LoadingFixture {};

TEST_F(HeightMapLoading, AMissingOrShortHeightMapFailsTheLoad) {
    TestMapParts missing = makeFlatMapParts(16, 16, 1, "");
    missing.heightMap.reset();
    TestMapParts shortOne = makeFlatMapParts(256, 256, 1, "");
    shortOne.heightMap = makeHeightMap(257, 257, [](int, int) { return 1; });
    // Cutting from the end keeps the header whole, so the sizes still agree with MapInfo and it is
    // the vertex records that run out.
    shortOne.heightMap->resize(shortOne.heightMap->size() / 2);
    for (const TestMapParts* parts : {&missing, &shortOne}) {
        const LoadOutcome outcome = writeAndLoad(*parts);
        EXPECT_EQ(outcome.status, -1);
        // A file that is there but cannot be used ends in the same line as one that is missing.
        EXPECT_NE(outcome.out.find("  No t3HeightMap file.\n"), std::string::npos);
        // The load stops at the height map, before any pathing is made.
        EXPECT_TRUE(map->pathing.empty());
    }
}

}  // namespace
