// The footprints.txt we ship: it reads cleanly, its shapes have the sizes of the game's
// footprints, and every resource, watchtower and destructible on the real maps has one.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/configuration.h"
#include "loading/loading_fixture.h"
#include "loading/mpq_files.h"
#include "loading/resource_types.h"
#include "support/map_builder.h"
#include "support/test_paths.h"

namespace {

// The file is read once for the whole suite, and the tests share the result. They must only read
// it, since a change made by one would be seen by those that run after it.
struct FootprintShippedTest : testing::Test {
    static Configuration shipped;
    static std::string readMessages;

    static void SetUpTestSuite() {
        // Both streams are captured, so a message on either one ends up in readMessages and fails
        // the first test.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        readFootprints(sourceDirectory() + "/data", shipped);
        readMessages =
            testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() { shipped = Configuration(); }

    // Returns null when either the kind or the name is unknown, which the tests take as having no
    // footprint. It uses find because operator[] would add an empty entry for each failed lookup.
    static const FootprintDef* lookUp(const std::string& kind, const std::string& name) {
        const auto names = shipped.footprints.find(kind);
        if (names == shipped.footprints.end()) return nullptr;
        const auto found = names->second.find(name);
        return found == names->second.end() ? nullptr : found->second;
    }
};

Configuration FootprintShippedTest::shipped;
std::string FootprintShippedTest::readMessages;

using Cells = std::set<std::pair<int, int>>;

Cells cellsOf(const FootprintDef& footprint) {
    Cells cells;
    // Coordinates are a flat list of dx, dy pairs: -1, 0, 0, 0 means the cells (-1, 0) and (0, 0).
    // Testing i + 1 keeps the loop inside the list when it is empty or its length is odd.
    for (std::size_t i = 0; i + 1 < footprint.coordinates.size(); i += 2) {
        cells.insert({footprint.coordinates[i], footprint.coordinates[i + 1]});
    }
    return cells;
}

TEST_F(FootprintShippedTest, ReadsWithoutAnyMessage) {
    EXPECT_EQ(readMessages, "");
    // Silence alone would also fit a file that yielded no shapes at all.
    EXPECT_FALSE(shipped.footprintShapes.empty());
}

TEST_F(FootprintShippedTest, NoShapeListsACellTwice) {
    for (const auto& shape : shipped.footprintShapes) {
        // The set merges repeated cells, so a shape that lists one twice comes out short: three
        // pairs with one repeat give 2 * 2 against 6.
        EXPECT_EQ(cellsOf(*shape).size() * 2, shape->coordinates.size());
    }
}

TEST_F(FootprintShippedTest, ShapesHaveTheGameSizes) {
    struct Case {
        const char* kind;
        const char* name;
        std::size_t cells;
        int left, right, bottom, top;  // bounding offsets
    };
    // Count and bounding box work together: 12 cells in a 4 x 4 box means four are left out. An
    // even side reaches one cell further to the negative, so 4 wide is -2 to 1, while 5 wide is -2
    // to 2. The nobuildmain counts are a full box less as many cells as the resource itself
    // covers: 8 * 7 - 2 = 54 for minerals and 9 * 9 - 9 = 72 for geysers.
    const std::vector<Case> cases{
        {"resource", "MineralField", 2, -1, 0, 0, 0},
        {"resource", "PurifierRichMineralField750", 2, -1, 0, 0, 0},
        {"nobuildmain", "MineralField750", 8 * 7 - 2, -4, 3, -3, 3},
        {"resource", "ShakurasVespeneGeyser", 9, -1, 1, -1, 1},
        {"nobuildmain", "VespeneGeyser", 9 * 9 - 9, -4, 4, -4, 4},
        {"unit", "XelNagaTower", 4, -1, 0, -1, 0},
        {"destruct", "Rocks2x2NonConjoined", 4, -1, 0, -1, 0},
        {"destruct", "DestructibleRockEx14x4", 12, -2, 1, -2, 1},
        {"destruct", "DestructibleRockEx16x6", 32, -3, 2, -3, 2},
        {"destruct", "DestructibleExpeditionGate6x6", 32, -3, 2, -3, 2},
        {"destruct", "DestructibleRock2x4Horizontal__rot90cw", 8, -2, 1, -1, 0},
        {"destruct", "DestructibleRock2x4Horizontal", 8, -1, 0, -2, 1},
        {"destruct", "DestructibleRock2x6Vertical__rot90cw", 12, -1, 0, -3, 2},
        {"destruct", "DestructibleRampHorizontalHuge__rot90cw", 48, -6, 5, -2, 1},
        {"destruct", "DestructibleRockEx1VerticalHuge__rot90cw", 48, -2, 1, -6, 5},
        {"destruct", "DestructibleRockEx1DiagonalHugeBLUR", 38, -5, 4, -5, 4},
        {"destruct", "DestructibleCityDebrisHugeDiagonalULBR__rot270cw", 38, -5, 4, -5, 4},
        {"destruct", "CollapsibleRockTowerDiagonal", 25, -2, 2, -2, 2},
        {"destruct", "CollapsiblePurifierTower", 25, -2, 2, -2, 2},
        {"nobuild", "UnbuildablePlatesDestructible", 4, -1, 0, -1, 0},
        {"losb", "MarSaraTree", 1, 0, 0, 0, 0},
        {"losb", "Aiur_Trees_Tall", 4, -1, 0, -1, 0},
        {"doodad", "PathingandSightBlocker2x2Doodad", 4, -1, 0, -1, 0},
        {"doodad", "ZerusSwampPlantsLarge", 8, -1, 0, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.name);
        const FootprintDef* footprint = lookUp(c.kind, c.name);
        // Leaves the test at the first missing name, because the next line dereferences the
        // pointer.
        ASSERT_NE(footprint, nullptr);
        const Cells cells = cellsOf(*footprint);
        EXPECT_EQ(cells.size(), c.cells);
        // The start values lie outside every offset expected above, so the first cell replaces all
        // four. An empty shape keeps them and fails.
        int left = 99, right = -99, bottom = 99, top = -99;
        for (const auto& [dx, dy] : cells) {
            left = std::min(left, dx), right = std::max(right, dx);
            bottom = std::min(bottom, dy), top = std::max(top, dy);
        }
        EXPECT_EQ((std::vector<int>{left, right, bottom, top}),
                  (std::vector<int>{c.left, c.right, c.bottom, c.top}));
    }
}

// A unit placed without a rotation faces 270 degrees and takes the __rot90cw variant:
// there the band runs the way its name says.
TEST_F(FootprintShippedTest, DiagonalBandsRunAsNamedAtTheDefaultFacing) {
    struct Case {
        const char* name;
        std::pair<int, int> inside[2];
        std::pair<int, int> outside[2];
    };
    // The cells (-4, -4) and (3, 3) lie on the rising diagonal, (-4, 3) and (3, -4) on the falling
    // one. A clockwise quarter turn takes cell (x, y) to (y, -1 - x), so (-4, 3) goes to (3, 3)
    // and the band changes diagonal. A half turn brings it back, which is why the 90 and 270
    // variants agree.
    const std::vector<Case> cases{
        {"DestructibleRockEx1DiagonalHugeBLUR__rot90cw", {{-4, -4}, {3, 3}}, {{-4, 3}, {3, -4}}},
        {"DestructibleRampDiagonalHugeULBR__rot90cw", {{-4, 3}, {3, -4}}, {{-4, -4}, {3, 3}}},
        {"DestructibleRockEx1DiagonalHugeBLUR", {{-4, 3}, {3, -4}}, {{-4, -4}, {3, 3}}},
        {"DestructibleRockEx1DiagonalHugeBLUR__rot270cw", {{-4, -4}, {3, 3}}, {{-4, 3}, {3, -4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FootprintDef* footprint = lookUp("destruct", c.name);
        ASSERT_NE(footprint, nullptr);
        const Cells cells = cellsOf(*footprint);
        for (const auto& cell : c.inside) EXPECT_EQ(cells.count(cell), 1u);
        // Without this check a full square would pass as a band in either direction.
        for (const auto& cell : c.outside) EXPECT_EQ(cells.count(cell), 0u);
    }
}

// Unit types of the capitalised Objects file of a real map.
std::set<std::string> placedUnitTypes(const std::string& mapName) {
    std::set<std::string> types;
    MapFiles files;
    if (!readMpqArchive(realMapPath(mapName), {"Objects"}, files)) {
        // ADD_FAILURE marks the test as failed but lets it go on, so the caller still checks the
        // other maps. The ASSERT macros cannot be used here, as they need a function that returns
        // void.
        ADD_FAILURE() << "cannot open " << realMapPath(mapName);
        return types;
    }
    std::vector<std::uint8_t> bytes;
    const bool read = readMapFile(files, "Objects", bytes) == 0;
    if (!read) {
        ADD_FAILURE() << mapName << " has no Objects file";
        return types;
    }
    // TinyXML parses text that ends in a zero byte, which the raw bytes need not have; the
    // string's c_str() supplies it.
    const std::string text(bytes.begin(), bytes.end());
    TiXmlDocument document;
    document.Parse(text.c_str());
    const TiXmlElement* root = document.FirstChildElement("PlacedObjects");
    if (!root) {
        ADD_FAILURE() << mapName << ": no PlacedObjects";
        return types;
    }
    for (const TiXmlElement* unit = root->FirstChildElement("ObjectUnit"); unit;
         unit = unit->NextSiblingElement("ObjectUnit")) {
        // The set keeps one entry per type, however many units of it are placed. Units without a
        // type are passed over.
        if (const char* type = unit->Attribute("UnitType")) types.insert(type);
    }
    return types;
}

bool isDestructible(const std::string& type) {
    for (const char* prefix :
         {"Destructible", "Collapsible", "Unbuildable", "Rocks2x2", "Debris2x2", "Ice2x2"}) {
        // True only when the type starts with the prefix, so a name with Destructible further in
        // does not match through that entry.
        if (type.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

TEST_F(FootprintShippedTest, EveryPlacedResourceTowerAndDestructibleHasOne) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const std::vector<std::string> maps{"LeyLinesAIE", "MagannathaAIE", "PersephoneAIE",
                                        "BuildMarines", "CollectMineralsAndGas"};
    std::size_t covered = 0;
    for (const std::string& mapName : maps) {
        for (const std::string& type : placedUnitTypes(mapName)) {
            SCOPED_TRACE(mapName + " " + type);
            ResourceType resource;
            // The first matching branch decides. Types that match none, such as ordinary units,
            // take the continue below and are not counted.
            if (findResourceType(2, type, resource)) {
                // A resource needs two shapes: one under resource and one under nobuildmain.
                EXPECT_NE(lookUp("resource", type), nullptr);
                EXPECT_NE(lookUp("nobuildmain", type), nullptr);
            } else if (type == "XelNagaTower") {
                EXPECT_NE(lookUp("unit", type), nullptr);
            } else if (isDestructible(type)) {
                // Either kind will do: UnbuildablePlatesDestructible, for one, is listed under
                // nobuild.
                EXPECT_TRUE(lookUp("destruct", type) || lookUp("nobuild", type));
            } else {
                continue;
            }
            // Counts a type once for each map it stands on, so one found on three maps adds three.
            ++covered;
        }
    }
    // Keeps the test from passing with nothing checked, as it would if the type names stopped
    // matching the branches above.
    EXPECT_GE(covered, 20u) << "the maps hold some twenty such types between them";
}

TEST_F(FootprintShippedTest, TreesOfTheLadderMapsBlockSight) {
    for (const char* tree :
         {"MarSaraTree", "TyphonTree", "Aiur_Trees_Regular", "Aiur_Trees_Tall"}) {
        SCOPED_TRACE(tree);
        EXPECT_NE(lookUp("losb", tree), nullptr);
        // A lookup searches one kind only, so a tree listed under both would pass the check above.
        EXPECT_EQ(lookUp("doodad", tree), nullptr) << "trees block sight, not movement";
    }
}

}  // namespace

namespace {

// The shipped footprints in force while a built map loads.
class ShippedFootprintsLoading : public LoadingFixture {
  protected:
    void SetUp() override {
        LoadingFixture::SetUp();
        // The swap has to come before the read: the shipped shapes then go into an empty
        // configuration while the previous one waits in saved.
        std::swap(saved, fileConfiguration);
        testing::internal::CaptureStderr();
        readFootprints(sourceDirectory() + "/data", fileConfiguration);
        // Ends the capture and drops the text; ReadsWithoutAnyMessage is the test that judges it.
        testing::internal::GetCapturedStderr();
    }
    void TearDown() override {
        // The second swap restores the previous configuration and leaves the shipped one in saved,
        // to go with the fixture. GoogleTest calls TearDown after a failed ASSERT in the test body
        // too.
        std::swap(saved, fileConfiguration);
        LoadingFixture::TearDown();
    }
    Configuration saved;
};

TEST_F(ShippedFootprintsLoading, CurtainsOfAnyKindForbidBuildingOnTheirCellOnly) {
    // Kinds the file does not name one by one, off-centre and turned: each closes the
    // cell holding x + 0.25, y + 0.25 for building and leaves it walkable.
    const std::string objects =
        "<PlacedObjects Version=\"27\">\n"
        "<ObjectDoodad Id=\"1\" Position=\"5.5,5.5,8\" Scale=\"1,1,1\" Type=\"BelShirCurtain\"/>\n"
        "<ObjectDoodad Id=\"2\" Position=\"10.8,7.6,8\" Rotation=\"4.712\" Scale=\"1,1,1\" "
        "Type=\"TyphonCurtain\"/>\n"
        "<ObjectDoodad Id=\"3\" Position=\"12.5,12.5,8\" Scale=\"1,1,1\" Type=\"MarSaraCurtain\">"
        "<Flag Index=\"NoDoodadFootprint\" Value=\"1\"/></ObjectDoodad>\n"
        "</PlacedObjects>\n";
    ASSERT_EQ(writeAndLoad(makeFlatMapParts(16, 16, 1, objects)).status, 0);
    EXPECT_EQ(layersOf(*map, 5, 5), "1111100");
    // 10.8 + 0.25 = 11.05 falls in column 11 and 7.6 + 0.25 = 7.85 in row 7. Rounding 10.8 down
    // would have picked column 10, which the next line expects to be open.
    EXPECT_EQ(layersOf(*map, 11, 7), "1111100");
    EXPECT_EQ(layersOf(*map, 10, 7), "1111111");
    EXPECT_EQ(layersOf(*map, 12, 12), "1111111") << "its footprint switched off";
    map->countPassable();
    // Two curtains close one cell each; the third, with its flag set, takes none.
    EXPECT_EQ(map->passableCount[Buildable], 16 * 16 - 2);
    EXPECT_EQ(map->passableCount[Ground], 16 * 16);
}

TEST_F(ShippedFootprintsLoading, UnbuildableRocksTakeThreeByThreeCellsForBuildingOnly) {
    const std::string objects =
        "<PlacedObjects Version=\"27\">\n"
        "<ObjectDoodad Id=\"1\" Position=\"7.9,8.1,8\" Scale=\"1,1,1\" "
        "Type=\"UnbuildableRocks\"/>\n"
        "</PlacedObjects>\n";
    ASSERT_EQ(writeAndLoad(makeFlatMapParts(16, 16, 1, objects)).status, 0);
    EXPECT_EQ(layersOf(*map, 7, 7), "1111100");
    // The square is centred on cell (8, 8) although x is 7.9, so it covers 7 to 9 both ways.
    // Centred on column 7 it would end at 8 and leave this cell open.
    EXPECT_EQ(layersOf(*map, 9, 9), "1111100");
    EXPECT_EQ(layersOf(*map, 10, 8), "1111111");
    map->countPassable();
    // Together with the two opposite corners above, a loss of exactly 9 cells fits a full 3 x 3
    // square.
    EXPECT_EQ(map->passableCount[Buildable], 16 * 16 - 9);
    EXPECT_EQ(map->passableCount[Ground], 16 * 16);
}

}  // namespace
