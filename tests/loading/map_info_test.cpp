// MapInfo: the layout of each version, custom preview paths, each refusal, and what a
// successful read sets.
#include "loading/map_info.h"

#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Feeds MapInfo bytes to the parser and checks the status, the exact warning and the fields that
// come out. Built files cover the versions and the refusals, while the opening bytes of real maps
// confirm that the parser and the builder agree with files made elsewhere. The small byte helpers
// damage or shorten a good file so that a case fails for one chosen reason. The last tests go
// beyond parsing: they check the sizes and frame derived from the fields, and that a whole load
// fails when MapInfo is bad or missing.
Bytes withByte(Bytes bytes, std::size_t offset, std::uint8_t value) {
    bytes[offset] = value;
    return bytes;
}

// The count must not exceed the size of the input, since the iterator range is not checked.
Bytes firstBytes(const Bytes& bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

// Two digits make one byte, so "4970" gives 0x49 and 0x70. An odd last digit is dropped by the
// loop condition, and an empty string gives no bytes.
Bytes fromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// One input and its full outcome. A status of 0 means read and -1 means refused; the expected
// fields are compared on success alone, so refused cases leave them at their defaults.
struct MapInfoCase {
    const char* what;
    Bytes data;
    int status;
    std::string warning;  // empty when none is expected
    MapInfoFields expected;
};

// The numbers passed to makeMapInfo and those in the expected fields run in the same order:
// version, width, height, left, bottom, right, top. A successful case therefore repeats its own
// arguments.
std::vector<MapInfoCase> mapInfoCases() {
    const Bytes v39 = makeMapInfo(39, 200, 184, 26, 24, 172, 150);
    // The magic word and version 23 as a little-endian word, eight bytes in all. In this version
    // the width comes next, at offset 8, so whatever a case appends here is read as the map size
    // first.
    Bytes v23Header = {0x49, 0x70, 0x61, 0x4D, 23, 0, 0, 0};
    const MapInfoPreviews customLarge{"", "benchmarker_logo.dds"};
    const MapInfoPreviews customBoth{"Small Preview.tga", "LoadingScreens\\Large Preview.tga"};
    Bytes unendedPath = makeMapInfo(34, 64, 48, 2, 3, 60, 45, customLarge);
    // The path starts at offset 32, so ten of its letters remain and no zero follows. The 42 bytes
    // left still pass the 24-byte minimum and hold a valid size, which means the refusal comes
    // from reading the path.
    unendedPath.resize(32 + 10);  // cut inside the preview's path
    return {
        {"version 23: size at offset 8, a word, then the names",
         makeMapInfo(23, 64, 48, 2, 3, 60, 45),
         0,
         "",
         {23, 64, 48, 2, 3, 60, 45}},
        {"version 24: size at offset 16",
         makeMapInfo(24, 64, 48, 2, 3, 60, 45),
         0,
         "",
         {24, 64, 48, 2, 3, 60, 45}},
        {"version 28, unseen, is read as 24",
         makeMapInfo(28, 64, 48, 2, 3, 60, 45),
         0,
         "",
         {28, 64, 48, 2, 3, 60, 45}},
        {"version 32: a string and a word more",
         makeMapInfo(32, 64, 48, 2, 3, 60, 45),
         0,
         "",
         {32, 64, 48, 2, 3, 60, 45}},
        {"version 36, unseen, is read as 32",
         makeMapInfo(36, 64, 48, 2, 3, 60, 45),
         0,
         "",
         {36, 64, 48, 2, 3, 60, 45}},
        {"a current version: one string more", v39, 0, "", {39, 200, 184, 26, 24, 172, 150}},
        {"version 23 with a custom small preview",
         makeMapInfo(23, 64, 48, 2, 3, 60, 45, {"preview.tga", ""}),
         0,
         "",
         {23, 64, 48, 2, 3, 60, 45}},
        {"version 34 with a custom large preview",
         makeMapInfo(34, 136, 160, 8, 8, 128, 152, customLarge),
         0,
         "",
         {34, 136, 160, 8, 8, 128, 152}},
        {"version 39 with both previews custom",
         makeMapInfo(39, 64, 48, 2, 3, 60, 45, customBoth),
         0,
         "",
         {39, 64, 48, 2, 3, 60, 45}},
        {"version 22 is unknown",
         makeMapInfo(22, 64, 48, 2, 3, 60, 45),
         -1,
         "Warning: Unexpected format for MapInfo--likely an unknown, new version.\n",
         {}},
        {"version 40 is unknown",
         makeMapInfo(40, 64, 48, 2, 3, 60, 45),
         -1,
         "Warning: Unexpected format for MapInfo--likely an unknown, new version.\n",
         {}},
        {"a preview path without its ending zero",
         unendedPath,
         -1,
         "Warning: Unexpected end-of-file in MapInfo.\n",
         {}},
        {"a zero width is refused",
         makeMapInfo(39, 0, 64, 0, 0, 0, 64),
         -1,
         "Warning: Unexpected format for MapInfo, map size appears to be (0, 64).\n",
         {}},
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
        {"all zeros after a short header: no size",
         [&] {
             Bytes b = v23Header;
             // The 292 added zeros make the file long enough for the first length check, so it is
             // the zero width and height at offsets 8 and 12 that get it refused.
             b.resize(300, 0);
             return b;
         }(),
         -1,
         "Warning: Unexpected format for MapInfo, map size appears to be (0, 0).\n",
         {}},
        {"a fog name running to the end",
         [&] {
             Bytes b = v23Header;
             // Five little-endian words: 16, 16, 1, 1 and 0. The first two give a valid 16 by 16
             // size, so parsing goes on to the names, which start at offset 28 as in the real
             // version 23 file below.
             for (std::uint8_t v : {16, 0, 0, 0, 16, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0})
                 b.push_back(v);
             // The rest is filled with a nonzero byte, so a name that ends at a zero never ends.
             // The parser has to stop at byte 300 and must not read past the buffer.
             b.resize(300, 0x41);
             return b;
         }(),
         -1,
         "Warning: Unexpected end-of-file in MapInfo.\n",
         {}},
    };
}

// Compares the seven values one by one. A field added to MapInfoFields has to be added here as
// well, or a wrong value in it would pass unnoticed.
bool sameFields(const MapInfoFields& a, const MapInfoFields& b) {
    return a.version == b.version && a.width == b.width && a.height == b.height &&
           a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

TEST(MapInfoParsing, ReadsOrRefusesEachLayout) {
    for (const MapInfoCase& c : mapInfoCases()) {
        MapInfoFields fields;
        int status = 0;
        // stderrOf hands back the captured text, so the parser's status leaves the lambda through
        // the captured variable.
        const std::string err = stderrOf([&] { status = parseMapInfo(c.data, fields); });
        EXPECT_EQ(status, c.status) << c.what;
        // The text is compared on success too, where it must be empty, so a stray warning on a
        // good file fails the case.
        EXPECT_EQ(err, c.warning) << c.what;
        // What a refused parse leaves in the fields is not checked here, so callers should not
        // rely on it.
        if (c.status == 0) {
            EXPECT_TRUE(sameFields(fields, c.expected)) << c.what;
        }
    }
}

// In the first case the word at offset 8 is 60 hex, a width of 96, and the last four words are 0a,
// 08, 56 and 4c, which give left 10, bottom 8, right 86 and top 76. The data stops right after the
// rectangle, so the parser must succeed without needing any byte behind it.
TEST(MapInfoParsing, ReadsTheFirstBytesOfRealMapInfosOfEachEra) {
    struct RealCase {
        const char* what;
        const char* hex;  // the file's first bytes, up to the end of the playable rectangle
        MapInfoFields expected;
    };
    const std::vector<RealCase> cases = {
        {"an editor test map of 2011, version 23, tile set BelShir",
         "4970614d1700000060000000600000000100000001000000000000004461726b"
         "0042656c53686972000a00000008000000560000004c000000",
         {23, 96, 96, 10, 8, 86, 76}},
        {"a melee map of 2010, version 24, tile set Korhal",
         "4970614d18000000ad38010000000000a0000000a80000000100000001000000"
         "000000004461726b004b6f7268616c000a000000080000009600000094000000",
         {24, 160, 168, 10, 8, 150, 148}},
        {"a ladder map of 2013, version 32, tile set DesertWorld",
         "4970614d20000000aa53010000000000a8000000a80000000100000001000000"
         "0001000000000000004461726b00446573657274576f726c64000a0000000800"
         "00009e00000098000000",
         {32, 168, 168, 10, 8, 158, 152}},
        {"a ladder map of 2015, version 34, a custom large preview",
         "4970614d220000006c1801000000000088000000a00000000100000002000000"
         "62656e63686d61726b65725f6c6f676f2e646473000004000000000000004461"
         "726b005a657275730008000000080000008000000098000000",
         {34, 136, 160, 8, 8, 128, 152}},
        {"a current ladder map, version 39",
         "4970614d27000000ee29010000000000c8000000b80000000100000001000000"
         "000001000000000000004461726b004879627269644c616258656c4e61676100"
         "1a00000018000000ac00000096000000",
         {39, 200, 184, 26, 24, 172, 150}},
    };
    for (const RealCase& c : cases) {
        MapInfoFields fields;
        // A failed parse ends the test here, because comparing fields that were never read would
        // tell nothing.
        ASSERT_EQ(parseMapInfo(fromHex(c.hex), fields), 0) << c.what;
        EXPECT_TRUE(sameFields(fields, c.expected)) << c.what;
    }
}

TEST(MapInfoParsing, TheBuilderLaysOutEachVersionAsTheRealFiles) {
    // The builder's v24 and v34 files hold the same bytes as the real ones up to the
    // size fields and after the names, so layout tests on built files stand for them.
    const Bytes v24 = makeMapInfo(24, 160, 168, 10, 8, 150, 148);
    const Bytes v34 = makeMapInfo(34, 136, 160, 8, 8, 128, 152, {"", "benchmarker_logo.dds"});
    // Offset 24 is just after the size fields and 36 is where the first name starts in the real
    // version 24 file above, so the range covers the three words between them.
    EXPECT_EQ(Bytes(v24.begin() + 24, v24.begin() + 36), fromHex("010000000100000000000000"));
    // The custom path makes this stretch longer: two words, the 20 letters of the path, two zero
    // bytes and two more words come to 38 bytes, which ends at offset 62, again where the next
    // name starts in the real file.
    EXPECT_EQ(Bytes(v34.begin() + 24, v34.begin() + 62),
              fromHex("010000000200000062656e63686d61726b65725f6c6f676f2e646473000004000000"
                      "00000000"));
}

TEST(MapInfoApplying, SetsTheFrameOfTheBoundingPoints) {
    const auto m = makeSizedMap(200, 184, 26, 24, 172, 150);
    EXPECT_EQ(m->frame.left, 26);
    EXPECT_EQ(m->frame.bottom, 24);
    EXPECT_EQ(m->width, 200);
    EXPECT_EQ(m->height, 184);
    // Vertices are the corners of cells, so each direction has one more vertex than cells: 200
    // cells give 201.
    EXPECT_EQ(m->vertexCountX, 201);
    EXPECT_EQ(m->vertexCountY, 185);
    // The playable size is the distance between the rectangle's sides: 172 - 26 = 146 across and
    // 150 - 24 = 126 up, with one more vertex each way.
    EXPECT_EQ(m->playableWidth, 146);
    EXPECT_EQ(m->playableHeight, 126);
    EXPECT_EQ(m->playableVertexCountX, 147);
    EXPECT_EQ(m->playableVertexCountY, 127);
    EXPECT_EQ(m->playableLowCell.playableCellX, 0);
    EXPECT_EQ(m->playableLowCell.pixelX, 4);
    // The high end is exclusive: playable cells run from 0 to 125, and 126 is one past the last.
    EXPECT_EQ(m->playableHighCell.playableCellY, 126);
    EXPECT_EQ(m->playableLowVertex.playableVertexX, 0);
    EXPECT_EQ(m->mapEndVertex.vertexX, 201);
    // Playable coordinates count from the rectangle's corner and not from the map's, so the end
    // vertex 185 becomes 161 once the bottom margin of 24 is taken off. It lies outside the
    // rectangle, which the conversion has to allow.
    EXPECT_EQ(m->mapEndVertex.playableVertexY, 185 - 24);
}

class MapInfoLoading : public LoadingFixture {};

TEST_F(MapInfoLoading, ABadMapInfoFailsTheLoadAndLeavesTheFrame) {
    // A second map with its own nonzero frame is alive during the failing load, so a frame shared
    // between maps would show up as a changed value below.
    const auto other = makeSizedMap(100, 100, 7, 9, 90, 90);
    TestMapParts parts = makeFlatMapParts(64, 64, 1, "");
    // The right side, 65, lies one beyond the width of 64, which the parser refuses.
    parts.mapInfo = makeMapInfo(39, 64, 64, 0, 0, 65, 64);
    const LoadOutcome outcome = writeAndLoad(parts);
    EXPECT_EQ(outcome.status, -1);
    // A refused MapInfo is reported with the same line as a missing one; the parser's own warning
    // tells the two apart.
    EXPECT_NE(outcome.out.find("  No MapInfo file.\n"), std::string::npos);
    // The frame and width stay at zero because fields from a refused parse must not reach the map,
    // not even the valid width of 64.
    EXPECT_EQ(map->frame.left, 0);
    EXPECT_EQ(map->frame.bottom, 0);
    EXPECT_EQ(other->frame.left, 7) << "another map's frame is its own";
    EXPECT_EQ(map->width, 0);
}

TEST_F(MapInfoLoading, AMissingMapInfoFailsTheLoad) {
    TestMapParts parts = makeFlatMapParts(16, 16, 1, "");
    parts.mapInfo.reset();
    const LoadOutcome outcome = writeAndLoad(parts);
    EXPECT_EQ(outcome.status, -1);
    EXPECT_NE(outcome.out.find("  No MapInfo file.\n"), std::string::npos);
    // The other parts are still there, so the output must blame MapInfo alone and not the height
    // map.
    EXPECT_EQ(outcome.out.find("No t3HeightMap"), std::string::npos);
}

}  // namespace
