// MapInfo: where the size fields sit by version, the scan to the playable rectangle,
// each refusal, and what a successful read sets.
#include "loading/map_info.h"

#include "loading_fixture.h"

namespace {

Bytes withByte(Bytes bytes, std::size_t offset, std::uint8_t value) {
    bytes[offset] = value;
    return bytes;
}

Bytes firstBytes(const Bytes& bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

struct MapInfoCase {
    const char* what;
    Bytes data;
    int status;
    std::string warning;  // empty when none is expected
    MapInfoFields expected;
};

std::vector<MapInfoCase> mapInfoCases() {
    const Bytes v39 = makeMapInfo(39, 200, 184, 26, 24, 172, 150);
    Bytes v23Header = {0x49, 0x70, 0x61, 0x4D, 23, 0, 0, 0};
    return {
        {"version 23 reads its size at offset 8",
         makeMapInfo(23, 64, 48, 2, 3, 60, 45),
         0,
         "",
         {23, 64, 48, 2, 3, 60, 45}},
        {"version 24 reads its size at offset 16",
         makeMapInfo(24, 64, 48, 2, 3, 60, 45),
         0,
         "",
         {24, 64, 48, 2, 3, 60, 45}},
        {"a current version", v39, 0, "", {39, 200, 184, 26, 24, 172, 150}},
        {"width 256 is accepted",
         makeMapInfo(39, 256, 256, 0, 0, 256, 256),
         0,
         "",
         {39, 256, 256, 0, 0, 256, 256}},
        {"an empty playable width passes",
         makeMapInfo(39, 64, 64, 10, 10, 10, 20),
         0,
         "",
         {39, 64, 64, 10, 10, 10, 20}},
        {"width 257 is refused",
         makeMapInfo(39, 257, 64, 0, 0, 64, 64),
         -1,
         "Warning: Unexpected format for MapInfo, map size appears to be (257, 64).\n",
         {}},
        {"height 257 is refused",
         makeMapInfo(23, 64, 257, 0, 0, 64, 64),
         -1,
         "Warning: Unexpected format for MapInfo, map size appears to be (64, 257).\n",
         {}},
        {"a huge width is refused",
         makeMapInfo(39, 0xFFFFFFFFu, 64, 0, 0, 64, 64),
         -1,
         "Warning: Unexpected format for MapInfo, map size appears to be (-1, 64).\n",
         {}},
        {"right beyond the width is refused",
         makeMapInfo(39, 64, 64, 0, 0, 65, 64),
         -1,
         "Warning: Unexpected format for MapInfo--likely an unknown, new version.\n",
         {}},
        {"top beyond the height is refused",
         makeMapInfo(39, 64, 64, 0, 0, 64, 65),
         -1,
         "Warning: Unexpected format for MapInfo--likely an unknown, new version.\n",
         {}},
        {"left beyond right is refused",
         makeMapInfo(39, 64, 64, 40, 0, 30, 64),
         -1,
         "Warning: Unexpected format for MapInfo--likely an unknown, new version.\n",
         {}},
        {"a huge bottom is refused",
         makeMapInfo(39, 64, 64, 0, 0xFFFFFFFFu, 64, 64),
         -1,
         "Warning: Unexpected format for MapInfo--likely an unknown, new version.\n",
         {}},
        {"fewer than 24 bytes", firstBytes(v39, 23), -1, "Warning: MapInfo is invalid.\n", {}},
        {"a wrong magic word",
         withByte(v39, 3, 0x4E),
         -1,
         "Warning: Incorrect magic word for MapInfo.\n",
         {}},
        // The builder's rectangle starts at offset 59.
        {"cut inside the playable rectangle",
         firstBytes(v39, 59 + 15),
         -1,
         "Warning: Unexpected end-of-file in MapInfo.\n",
         {}},
        {"nothing after the size fields",
         firstBytes(v39, 24),
         -1,
         "Warning: Unexpected end-of-file in MapInfo.\n",
         {}},
        {"all zeros after a short header",
         [&] {
             Bytes b = v23Header;
             b.resize(300, 0);
             return b;
         }(),
         -1,
         "Warning: Unexpected end-of-file in MapInfo.\n",
         {}},
        {"non-zero bytes to the end",
         [&] {
             Bytes b = v23Header;
             b.resize(24, 0);
             b.resize(300, 0x41);
             return b;
         }(),
         -1,
         "Warning: Unexpected end-of-file in MapInfo.\n",
         {}},
    };
}

bool sameFields(const MapInfoFields& a, const MapInfoFields& b) {
    return a.version == b.version && a.width == b.width && a.height == b.height &&
           a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

TEST(MapInfoParsing, ReadsOrRefusesEachLayout) {
    for (const MapInfoCase& c : mapInfoCases()) {
        MapInfoFields fields;
        int status = 0;
        const std::string err = stderrOf([&] { status = parseMapInfo(c.data, fields); });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(err, c.warning) << c.what;
        if (c.status == 0) {
            EXPECT_TRUE(sameFields(fields, c.expected)) << c.what;
        }
    }
}

TEST(MapInfoParsing, TheBuilderMatchesARealMapInfoLayout) {
    // The first 0x50 bytes of a real current-version MapInfo (the tail is not read).
    const Bytes real = {0x49, 0x70, 0x61, 0x4d, 0x27, 0x00, 0x00, 0x00, 0xee, 0x29, 0x01, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0xc8, 0x00, 0x00, 0x00, 0xb8, 0x00, 0x00, 0x00,
                        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 'D',  'a',  'r',  'k',  0x00, 'H',
                        'y',  'b',  'r',  'i',  'd',  'L',  'a',  'b',  'X',  'e',  'l',  'N',
                        'a',  'g',  'a',  0x00, 0x1a, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00,
                        0xac, 0x00, 0x00, 0x00, 0x96, 0x00, 0x00, 0x00};
    MapInfoFields fromReal;
    MapInfoFields fromBuilder;
    ASSERT_EQ(parseMapInfo(real, fromReal), 0);
    ASSERT_EQ(parseMapInfo(makeMapInfo(39, 200, 184, 26, 24, 172, 150), fromBuilder), 0);
    EXPECT_TRUE(sameFields(fromReal, fromBuilder));
}

TEST(MapInfoApplying, SetsTheGlobalsBeforeTheBoundingPoints) {
    const auto m = makeSizedMap(200, 184, 26, 24, 172, 150);
    EXPECT_EQ(playableLeft, 26);
    EXPECT_EQ(playableBottom, 24);
    EXPECT_EQ(playableLeftF, 26.0f);
    EXPECT_EQ(playableBottomF, 24.0f);
    EXPECT_EQ(m->width, 200);
    EXPECT_EQ(m->height, 184);
    EXPECT_EQ(m->vertexCountX, 201);
    EXPECT_EQ(m->vertexCountY, 185);
    EXPECT_EQ(m->playableWidth, 146);
    EXPECT_EQ(m->playableHeight, 126);
    EXPECT_EQ(m->playableVertexCountX, 147);
    EXPECT_EQ(m->playableVertexCountY, 127);
    EXPECT_EQ(m->playableLowCell.playableCellX, 0);
    EXPECT_EQ(m->playableLowCell.pixelX, 4);
    EXPECT_EQ(m->playableHighCell.playableCellY, 126);
    EXPECT_EQ(m->playableLowVertex.playableVertexX, 0);
    EXPECT_EQ(m->mapEndVertex.vertexX, 201);
    EXPECT_EQ(m->mapEndVertex.playableVertexY, 185 - 24);
}

class MapInfoLoading : public LoadingFixture {};

TEST_F(MapInfoLoading, ABadMapInfoFailsTheLoadAndLeavesTheGlobals) {
    makeSizedMap(100, 100, 7, 9, 90, 90);
    TestMapParts parts = makeFlatMapParts(64, 64, 1, "");
    parts.mapInfo = makeMapInfo(39, 64, 64, 0, 0, 65, 64);
    const LoadOutcome outcome = writeAndLoad(parts);
    EXPECT_EQ(outcome.status, -1);
    EXPECT_NE(outcome.out.find("  No MapInfo file.\n"), std::string::npos);
    EXPECT_EQ(playableLeft, 7);
    EXPECT_EQ(playableBottom, 9);
    EXPECT_EQ(map->width, 0);
}

TEST_F(MapInfoLoading, AMissingMapInfoFailsTheLoad) {
    TestMapParts parts = makeFlatMapParts(16, 16, 1, "");
    parts.mapInfo.reset();
    const LoadOutcome outcome = writeAndLoad(parts);
    EXPECT_EQ(outcome.status, -1);
    EXPECT_NE(outcome.out.find("  No MapInfo file.\n"), std::string::npos);
    EXPECT_EQ(outcome.out.find("No t3HeightMap"), std::string::npos);
}

}  // namespace
