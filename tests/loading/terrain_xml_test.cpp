// The terrain XML: versions (the newest editor's 115 among them), the height-map size
// check, each missing element, and that a good file hands its ramps on.
#include "loading/terrain_xml.h"

#include "loading/terrain_layers.h"
#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Gives a square map whose cells are all open on every layer: the (size + 1) squared vertices
// share level 1, so no block has a step. The size must be even, because buildCliffLayers leaves
// the last column and row of an odd size closed. Size 16 gives 17 x 17 vertices, the dimensions a
// matching terrain file has to state.
std::unique_ptr<MapAnalysis> makeOpenMap(int size) {
    auto m = makeSizedMap(size, size, 0, 0, size, size);
    m->cliffLevels.assign(static_cast<std::size_t>((size + 1) * (size + 1)), 1);
    buildCliffLayers(*m);
    return m;
}

// An empty message means that nothing at all may be printed; a filled one has to open the output,
// and further text may follow it.
struct TerrainCase {
    const char* what;
    std::string xml;
    int status;
    std::string message;  // exact standard error
};

TEST(TerrainXml, AcceptsOrRefusesEachDocument) {
    const std::string head = "<?xml version=\"1.0\"?>";
    // Each well-formed document that is refused has one fault, so its message tells which check
    // stopped it. Versions 111 and 116 sit just outside the accepted range. A dim of "x" is
    // present but reads as 0x0, so it fails the size comparison and not the check for a missing
    // dim.
    const std::vector<TerrainCase> cases = {
        {"version 112", makeTerrainXml("112", 17, 17, ""), 0, ""},
        {"version 113", makeTerrainXml("113", 17, 17, ""), 0, ""},
        {"version 114 of current maps", makeTerrainXml("114", 17, 17, ""), 0, ""},
        {"version 115 of the newest editor", makeTerrainXml("115", 17, 17, ""), 0, ""},
        {"version 116", makeTerrainXml("116", 17, 17, ""), -1,
         "Warning: t3Terrain.xml is version 116, file version 112 to 115 expected.\n"},
        {"version 111", makeTerrainXml("111", 17, 17, ""), -1,
         "Warning: t3Terrain.xml is version 111, file version 112 to 115 expected.\n"},
        {"no version", head + "<terrain><heightMap dim=\"17 17\"><rampList/></heightMap></terrain>",
         -1, "Warning: t3Terrain.xml is version (none), file version 112 to 115 expected.\n"},
        {"no terrain element", head + "<landscape version=\"114\"/>", -1,
         "Warning: t3Terrain.xml has no terrain element.\n"},
        {"no heightMap", head + "<terrain version=\"113\"><rampList/></terrain>", -1,
         "Warning: t3Terrain.xml has no heightMap element.\n"},
        {"no dim", head + "<terrain version=\"113\"><heightMap><rampList/></heightMap></terrain>",
         -1, "Warning: t3Terrain.xml does not specify dimensions for the heightMap.\n"},
        {"a dim of another map", makeTerrainXml("114", 65, 17, ""), -1,
         "Warning: Terrain dimensions 65x17 in t3Terrain.xml do not match 17x17 from MapInfo.\n"},
        {"a dim without numbers",
         head + "<terrain version=\"113\"><heightMap dim=\"x\"><rampList/></heightMap></terrain>",
         -1, "Warning: Terrain dimensions 0x0 in t3Terrain.xml do not match 17x17 from MapInfo.\n"},
        {"no rampList: a map without ramps",
         head + "<terrain version=\"113\"><heightMap dim=\"17 17\"/></terrain>", 0, ""},
        {"not XML at all", "\x01\x02 this is no XML <<", -1,
         "ERROR: Could not parse t3Terrain.xml as XML.\n"},
        {"an unclosed element", head + "<terrain version=\"113\"><heightMap dim=\"17 17\">", -1,
         "ERROR: Could not parse t3Terrain.xml as XML.\n"},
    };
    for (const TerrainCase& c : cases) {
        // A fresh map for each case, so that nothing one document does can carry over into the
        // next.
        const auto m = makeOpenMap(16);
        const Bytes before = m->pathing;
        int status = 0;
        const std::string err = stderrOf([&] { status = applyTerrainXml(bytesOf(c.xml), *m); });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(err.substr(0, c.message.size()), c.message) << c.what;
        // Comparing a prefix of length zero succeeds whatever was printed, so silence needs a
        // check of its own.
        if (c.message.empty()) {
            EXPECT_EQ(err, "") << c.what;
        }
        // Holds for accepted documents too: none of them contains a ramp, so reading one must
        // leave every cell as it was.
        EXPECT_EQ(m->pathing, before) << c.what;
    }
}

TEST(TerrainXml, HandsEveryChildOfTheRampListToTheRamps) {
    const auto m = makeOpenMap(16);
    // The open map would hide the effect of a ramp, so every layer is closed first and an open
    // cell can then only come from applyTerrainXml.
    m->pathing.assign(m->pathing.size(), 0);
    // Two ramps under different element names, the second after a comment.
    const std::string ramps = makeRampElement(1, 2.0f, 4.0f, 4.0f, 4.0f) + "<!-- x -->" + "<slope" +
                              makeRampElement(1, 2.0f, 10.0f, 4.0f, 10.0f).substr(17);
    // The second ramp has its first 17 characters replaced by "<slope", so picking children by the
    // name of the first would leave cell (3, 10) closed.
    EXPECT_EQ(applyTerrainXml(bytesOf(makeTerrainXml("113", 17, 17, ramps)), *m), 0);
    EXPECT_TRUE(m->isOpenCell(2, 4, Ground));
    EXPECT_TRUE(m->isOpenCell(3, 10, Ground));
    // A cell away from both ramps stays closed, which rules out the whole map having been
    // reopened.
    EXPECT_FALSE(m->isOpenCell(8, 8, Ground));
}

class TerrainLoading : public LoadingFixture {};

TEST_F(TerrainLoading, EachUnusedTerrainFileIsReportedForWhatItIs) {
    TestMapParts missing = makeFlatMapParts(16, 16, 1, "");
    // Resetting leaves the part without a value, which stands for an absent file and not for an
    // empty one.
    missing.terrainXml.reset();
    TestMapParts refused = makeFlatMapParts(16, 16, 1, "");
    // The dimensions fit the 16 x 16 map, so the version alone causes the refusal.
    refused.terrainXml = makeTerrainXml("116", 17, 17, makeRampElement(1, 2, 4, 4, 4));
    TestMapParts noRamps = makeFlatMapParts(16, 16, 1, "");
    // This document is accepted with status 0, so the loader must tell a missing rampList apart
    // from a refusal to print the right line.
    noRamps.terrainXml = "<terrain version=\"115\"><heightMap dim=\"17 17\"/></terrain>";
    // The parts are held by pointer, so they have to outlive the loop below.
    struct Case {
        const char* what;
        const TestMapParts* parts;
        std::string line;
    };
    for (const Case& c :
         {Case{"missing", &missing, "  No Terrain.xml file, continuing...\n"},
          Case{"refused", &refused, "  Terrain.xml not read, continuing without ramps...\n"},
          Case{"no ramps", &noRamps,
               "  t3Terrain.xml has no rampList, continuing without ramps...\n"}}) {
        const LoadOutcome outcome = writeAndLoad(*c.parts);
        // A terrain file that is absent or refused does not fail the load.
        EXPECT_EQ(outcome.status, 0) << c.what;
        EXPECT_NE(outcome.out.find(c.line), std::string::npos) << c.what << "\n" << outcome.out;
        EXPECT_EQ(layersOf(*map, 2, 4), "1111111") << c.what;  // no ramp was applied
    }
}

// A ramp element as the newest editor writes it (every attribute of the real files),
// here from level 3 up to level 4, which that editor's maps use for their mains.
std::string editor115Ramp() {
    // The numbers fit the map of the test below: lo 3 and hi 4 are its two levels, and the mid
    // centre (12, 20) lies on the vertex row where the level changes.
    return "<ramp dir=\"1\" hi=\"4\" lo=\"3\" "
           "leftLo=\"u(0.000000e+00, 1.000000e+00) r(1.000000e+00, 0.000000e+00) "
           "c=(1.000000e+01, 2.000000e+01) w=2.000000e+00 h=2.000000e+00\" "
           "leftHi=\"u(0.000000e+00, 0.000000e+00) r(0.000000e+00, 0.000000e+00) "
           "c=(0.000000e+00, 2.000000e+00) w=0.000000e+00 h=0.000000e+00\" "
           "rightLo=\"u(0.000000e+00, 1.000000e+00) r(1.000000e+00, 0.000000e+00) "
           "c=(1.400000e+01, 2.000000e+01) w=2.000000e+00 h=2.000000e+00\" "
           "rightHi=\"u(0.000000e+00, 0.000000e+00) r(0.000000e+00, 0.000000e+00) "
           "c=(0.000000e+00, 2.000000e+00) w=0.000000e+00 h=0.000000e+00\" "
           "base=\"u(0.000000e+00, 1.000000e+00) r(1.000000e+00, 0.000000e+00) "
           "c=(1.200000e+01, 1.900000e+01) w=4.000000e+00 h=0.000000e+00\" "
           "mid=\"u(0.000000e+00, 1.000000e+00) r(1.000000e+00, 0.000000e+00) "
           "c=(1.200000e+01, 2.000000e+01) w=4.000000e+00 h=2.000000e+00\" "
           "cid=\"0\" leftLoVar=\"0\" leftHiVar=\"4294967295\" rightLoVar=\"0\" "
           "rightHiVar=\"4294967295\"/>\n";
}

TEST_F(TerrainLoading, AVersion115TerrainOpensItsRampUpToLevelFour) {
    struct Case {
        const char* version;
        std::string rampCell;  // layers of cell (11, 19), in the cliff below level 4
    };
    // Version 116 is the control: the same ramp in a refused file leaves the cliff at "0011000".
    // With 115 the ramp adds layers 0, 1 and 4, giving "1111100", while layers 5 and 6 stay
    // closed.
    for (const Case& c : {Case{"115", "1111100"}, Case{"116", "0011000"}}) {
        TestMapParts parts = makeFlatMapParts(32, 32, 3, "");
        // The step lies between vertex rows 19 and 20. The block of cell rows 18 and 19 has its
        // centre on row 19 at level 3 and its upper corners at level 4, one level up, which closes
        // ground in row 19.
        parts.heightMap = makeHeightMap(33, 33, [](int, int y) { return y >= 20 ? 4 : 3; });
        parts.terrainXml = makeTerrainXml(c.version, 33, 33, editor115Ramp());
        const LoadOutcome outcome = writeAndLoad(parts);
        EXPECT_EQ(outcome.status, 0) << c.version;
        EXPECT_EQ(layersOf(*map, 11, 19), c.rampCell) << c.version << "\n" << outcome.err;
        EXPECT_EQ(layersOf(*map, 11, 25), "1111111") << c.version;  // on level 4
        EXPECT_EQ(layersOf(*map, 16, 19), "0011000") << c.version;  // the cliff beside it
    }
}

}  // namespace
