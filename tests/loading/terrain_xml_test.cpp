// The terrain XML: versions, the height-map size check, each missing element, and
// that a good file hands its ramps on.
#include "loading/terrain_xml.h"

#include "loading/terrain_layers.h"
#include "loading_fixture.h"

namespace {

std::unique_ptr<MapAnalysis> makeOpenMap(int size) {
    auto m = makeSizedMap(size, size, 0, 0, size, size);
    m->cliffLevels.assign(static_cast<std::size_t>((size + 1) * (size + 1)), 1);
    buildCliffLayers(*m);
    return m;
}


struct TerrainCase {
    const char* what;
    std::string xml;
    int status;
    std::string message;  // exact standard error
};

TEST(TerrainXml, AcceptsOrRefusesEachDocument) {
    const std::string head = "<?xml version=\"1.0\"?>";
    const std::vector<TerrainCase> cases = {
        {"version 112", makeTerrainXml("112", 17, 17, ""), 0, ""},
        {"version 113", makeTerrainXml("113", 17, 17, ""), 0, ""},
        {"version 114 of current maps", makeTerrainXml("114", 17, 17, ""), 0, ""},
        {"version 115", makeTerrainXml("115", 17, 17, ""), -1,
         "Warning: t3Terrain.xml is version 115, file version 112 or 113 expected.\n"},
        {"no version", head + "<terrain><heightMap dim=\"17 17\"><rampList/></heightMap></terrain>",
         -1, "Warning: t3Terrain.xml is version (none), file version 112 or 113 expected.\n"},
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
        {"no rampList", head + "<terrain version=\"113\"><heightMap dim=\"17 17\"/></terrain>", -1,
         ""},
        {"not XML at all", "\x01\x02 this is no XML <<", -1,
         "ERROR: Could not parse t3Terrain.xml as XML.\n"},
        {"an unclosed element", head + "<terrain version=\"113\"><heightMap dim=\"17 17\">", -1,
         "ERROR: Could not parse t3Terrain.xml as XML.\n"},
    };
    for (const TerrainCase& c : cases) {
        const auto m = makeOpenMap(16);
        const Bytes before = m->pathing;
        int status = 0;
        const std::string err = stderrOf([&] { status = applyTerrainXml(bytesOf(c.xml), *m); });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(err.substr(0, c.message.size()), c.message) << c.what;
        if (c.message.empty()) {
            EXPECT_EQ(err, "") << c.what;
        }
        EXPECT_EQ(m->pathing, before) << c.what;
    }
}

TEST(TerrainXml, HandsEveryChildOfTheRampListToTheRamps) {
    const auto m = makeOpenMap(16);
    m->pathing.assign(m->pathing.size(), 0);
    // Two ramps under different element names, the second after a comment.
    const std::string ramps = makeRampElement(1, 2.0f, 4.0f, 4.0f, 4.0f) + "<!-- x -->" + "<slope" +
                              makeRampElement(1, 2.0f, 10.0f, 4.0f, 10.0f).substr(17);
    EXPECT_EQ(applyTerrainXml(bytesOf(makeTerrainXml("113", 17, 17, ramps)), *m), 0);
    EXPECT_TRUE(m->isOpenCell(2, 4, Ground));
    EXPECT_TRUE(m->isOpenCell(3, 10, Ground));
    EXPECT_FALSE(m->isOpenCell(8, 8, Ground));
}

class TerrainLoading : public LoadingFixture {};

TEST_F(TerrainLoading, AMissingOrRefusedTerrainFileStillLoads) {
    TestMapParts missing = makeFlatMapParts(16, 16, 1, "");
    missing.terrainXml.reset();
    TestMapParts refused = makeFlatMapParts(16, 16, 1, "");
    refused.terrainXml = makeTerrainXml("115", 17, 17, makeRampElement(1, 2, 4, 4, 4));
    for (const TestMapParts* parts : {&missing, &refused}) {
        const LoadOutcome outcome = writeAndLoad(*parts);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_NE(outcome.out.find("  No Terrain.xml file, continuing...\n"), std::string::npos);
        EXPECT_EQ(layersOf(*map, 2, 4), "1111111");  // the ramp was not applied
    }
}

}  // namespace
