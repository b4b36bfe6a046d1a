// What the shipped table of the game's data (data/game-data.txt) stamps, object by
// object on a small flat map of today's game, against the game's own footprints and
// grids: the cells each closes on which layers, how a turned footprint lies, and that
// every resource, tower and destructible the real maps place is one the data knows.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "loading/game_data_table.h"
#include "loading/loading_fixture.h"
#include "loading/map_game_data.h"
#include "loading/mpq_files.h"
#include "loading/object_footprints.h"
#include "loading/resource_types.h"
#include "support/map_builder.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

std::string shippedTable() { return sourceDirectory() + "/data/game-data.txt"; }

// The shipped table in force, footprints.txt empty, while a built map loads.
class ShippedGameData : public LoadingFixture {
  protected:
    void SetUp() override {
        LoadingFixture::SetUp();
        settings->gameDataPath = shippedTable();
    }

    // Loads a 24 x 24 flat map holding the objects.
    void loadWith(const std::string& objects) {
        const LoadOutcome outcome = writeAndLoad(makeFlatMapParts(
            24, 24, 1, "<PlacedObjects Version=\"27\">\n" + objects + "</PlacedObjects>\n"));
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err.find("not stamped"), std::string::npos) << outcome.err;
    }

    // The cells closed on a layer.
    std::set<std::pair<int, int>> closedOn(int layer) const {
        std::set<std::pair<int, int>> cells;
        for (int y = 0; y < map->playableHeight; ++y) {
            for (int x = 0; x < map->playableWidth; ++x) {
                if (!map->isOpenCell(x, y, layer)) cells.insert({x, y});
            }
        }
        return cells;
    }
};

std::string unit(const std::string& type, const std::string& position,
                 const std::string& rotation = "") {
    return "<ObjectUnit Id=\"1\" Position=\"" + position + ",8\"" +
           (rotation.empty() ? "" : " Rotation=\"" + rotation + "\"") +
           " Scale=\"1,1,1\" UnitType=\"" + type + "\"/>\n";
}

std::string doodad(const std::string& type, const std::string& position,
                   const std::string& rotation = "") {
    return "<ObjectDoodad Id=\"2\" Position=\"" + position + ",8\"" +
           (rotation.empty() ? "" : " Rotation=\"" + rotation + "\"") + " Scale=\"1,1,1\" Type=\"" +
           type + "\"/>\n";
}

struct Bounds {
    int left = 99, right = -99, bottom = 99, top = -99;
    bool operator==(const Bounds& other) const {
        return left == other.left && right == other.right && bottom == other.bottom &&
               top == other.top;
    }
};

Bounds boundsOf(const std::set<std::pair<int, int>>& cells) {
    Bounds bounds;
    for (const auto& [x, y] : cells) {
        bounds.left = std::min(bounds.left, x), bounds.right = std::max(bounds.right, x);
        bounds.bottom = std::min(bounds.bottom, y), bounds.top = std::max(bounds.top, y);
    }
    return bounds;
}

// The sizes of the game's footprints, and the outline's cells where a unit blocks
// ground: the game's grids of GoldenauraLE and HardLeadLE, which show rocks where they
// stand, close every one of these cells (32 of a 6 x 6 rock, 56 of a huge diagonal).
TEST_F(ShippedGameData, EachObjectClosesTheCellsOfItsFootprintOnItsLayers) {
    struct Case {
        std::string object;
        std::size_t groundCells;    // closed on Ground
        Bounds ground;              // their bounds
        std::size_t buildingCells;  // closed on Buildable
        std::size_t townHallCells;  // closed on TownHallBuildable
        bool keepsNoDestructibles;  // GroundNoDestructibles stays open
    };
    const std::vector<Case> cases{
        {unit("MineralField", "12,12.5"), 2, {11, 12, 12, 12}, 2, 2 + 50, false},
        {unit("PurifierRichMineralField750", "12,12.5"), 2, {11, 12, 12, 12}, 2, 52, false},
        {unit("VespeneGeyser", "12.5,12.5"), 9, {11, 13, 11, 13}, 9, 9 + 60, false},
        {unit("XelNagaTower", "12,12"), 4, {11, 12, 11, 12}, 4, 4, false},
        {unit("Rocks2x2NonConjoined", "12,12"), 4, {11, 12, 11, 12}, 0, 0, true},
        {unit("DestructibleRockEx14x4", "12,12"), 16, {10, 13, 10, 13}, 0, 0, true},
        {unit("DestructibleRockEx16x6", "12,12"), 32, {9, 14, 9, 14}, 0, 0, true},
        {unit("DestructibleRockEx1DiagonalHugeBLUR", "12,12"), 56, {7, 16, 7, 16}, 0, 0, true},
        {unit("UnbuildablePlatesDestructible", "12,12"), 0, {}, 4, 4, true},
        {doodad("MarSaraTree", "12.5,12.5"), 0, {}, 1, 1, true},
        {doodad("MarSaraCurtain", "12.5,12.5"), 0, {}, 1, 1, true},
        {doodad("RedstoneRockSpires", "12.3,12.6"), 4, {12, 13, 12, 13}, 4, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        loadWith(c.object);
        const auto ground = closedOn(Ground);
        EXPECT_EQ(ground.size(), c.groundCells);
        if (!ground.empty()) {
            EXPECT_TRUE(boundsOf(ground) == c.ground);
        }
        EXPECT_EQ(closedOn(Buildable).size(), c.buildingCells);
        EXPECT_EQ(closedOn(TownHallBuildable).size(), c.townHallCells);
        EXPECT_EQ(closedOn(GroundNoDestructibles).empty(), c.keepsNoDestructibles);
    }
}

// A footprint turns with its object in quarter turns; a huge diagonal rock placed
// without a rotation runs from bottom left to upper right, as its name says.
TEST_F(ShippedGameData, AFootprintTurnsWithItsObject) {
    struct Case {
        const char* rotation;
        std::pair<int, int> closed[2];
        std::pair<int, int> open[2];
    };
    const std::vector<Case> cases{
        {"", {{8, 8}, {15, 15}}, {{8, 15}, {15, 8}}},
        {"1.5708", {{8, 15}, {15, 8}}, {{8, 8}, {15, 15}}},
        {"3.1416", {{8, 8}, {15, 15}}, {{8, 15}, {15, 8}}},
        {"0.5", {{8, 8}, {15, 15}}, {{8, 15}, {15, 8}}},  // nearest quarter turn: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        loadWith(unit("DestructibleRockEx1DiagonalHugeBLUR", "12,12", c.rotation));
        for (const auto& [x, y] : c.closed)
            EXPECT_FALSE(map->isOpenCell(x, y, Ground)) << x << "," << y;
        for (const auto& [x, y] : c.open)
            EXPECT_TRUE(map->isOpenCell(x, y, Ground)) << x << "," << y;
    }
    loadWith(unit("DestructibleRock2x4Horizontal", "12,12"));
    EXPECT_TRUE(boundsOf(closedOn(Ground)) == (Bounds{10, 13, 11, 12})) << "four across";
    loadWith(unit("DestructibleRock2x4Horizontal", "12,12", "1.5708"));
    EXPECT_TRUE(boundsOf(closedOn(Ground)) == (Bounds{11, 12, 10, 13})) << "four up";
}

TEST_F(ShippedGameData, TreesBlockSightAndBuildingButNotMovement) {
    for (const char* tree : {"MarSaraTree", "TyphonTree", "Aiur_Trees_Regular", "ShakurasTree"}) {
        SCOPED_TRACE(tree);
        loadWith(doodad(tree, "12.5,12.5"));
        EXPECT_EQ(map->sightBlockerCells.size(), 1u);
        EXPECT_TRUE(closedOn(Ground).empty());
        EXPECT_EQ(layersOf(*map, 12, 12), "1111100");
    }
}

// Today's game starts a mineral field with 1,800, a small one with 900 and a geyser
// with 2,250 (VoidMulti's resource behaviours), the game of 2010 a field with 1,500 and
// a geyser with 2,500 (Liberty's, whose small field also holds 1,500; the maps of
// 2010 place none): the amounts follow the packages a map's DocumentHeader names.
TEST_F(ShippedGameData, AmountsFollowTheMapsPackages) {
    const std::string objects = "<PlacedObjects Version=\"27\">\n" + unit("MineralField", "4,4.5") +
                                unit("MineralField750", "8,4.5") +
                                unit("VespeneGeyser", "12.5,12.5") + "</PlacedObjects>\n";
    struct Case {
        const char* header;  // empty: no DocumentHeader
        float mineral, small, geyser;
    };
    const std::vector<Case> cases{
        {"", 1800, 900, 2250},
        {"bnet:Void (Mod)/0.0/999,file:Mods/Void.SC2Mod", 1800, 900, 2250},
        {"bnet:Liberty (Mod)/0.0/999,file:Mods/Liberty.SC2Mod bnet:Liberty Multi (Mod)/0.0/999,"
         "file:Mods/LibertyMulti.SC2Mod",
         1500, 1500, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        TestMapParts parts = makeFlatMapParts(24, 24, 1, objects);
        if (*c.header) {
            const std::string header = std::string("H2CS\x01\x02", 6) + c.header;
            parts.extraFiles["DocumentHeader"] = Bytes(header.begin(), header.end());
        }
        ASSERT_EQ(writeAndLoad(parts).status, 0);
        ASSERT_EQ(map->resources.size(), 3u);
        EXPECT_EQ(map->resources[0]->amount, c.mineral);
        EXPECT_EQ(map->resources[1]->amount, c.small);
        EXPECT_EQ(map->resources[2]->amount, c.geyser);
    }
}

// The user's own default amount wins over the data.
TEST_F(ShippedGameData, TheUsersDefaultAmountWinsOverTheData) {
    settings->floatConstants["defaultMineralAmount"] = 1234.0f;
    loadWith(unit("MineralField", "4,4.5"));
    ASSERT_EQ(map->resources.size(), 1u);
    EXPECT_EQ(map->resources[0]->amount, 1234.0f);
}

// Unit types of the capitalised Objects file of a real map.
std::set<std::string> placedUnitTypes(const std::string& path) {
    std::set<std::string> types;
    MapFiles files;
    std::vector<std::uint8_t> bytes;
    if (!readMpqArchive(path, {"Objects"}, files) || readMapFile(files, "Objects", bytes) != 0) {
        ADD_FAILURE() << "no Objects in " << path;
        return types;
    }
    pugi::xml_document document;
    document.load_buffer(bytes.data(), bytes.size());
    for (const pugi::xml_node unit : document.child("PlacedObjects").children("ObjectUnit")) {
        if (const pugi::xml_attribute type = unit.attribute("UnitType")) types.insert(type.value());
    }
    return types;
}

bool isResourceTowerOrDestructible(const std::string& type) {
    ResourceType resource;
    if (findResourceType(2, type, resource) || type == "XelNagaTower") return true;
    for (const char* prefix :
         {"Destructible", "Collapsible", "Unbuildable", "Rocks2x2", "Debris2x2", "Ice2x2"}) {
        if (type.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

TEST(ShippedGameDataTable, KnowsEveryResourceTowerAndDestructibleOfTheLadderMaps) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    testing::internal::CaptureStderr();
    const auto table = gameDataTableAt(shippedTable());
    testing::internal::GetCapturedStderr();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->version, "SC2 5.0.14.93333");
    std::vector<std::string> unknown;
    GameData data;
    data.packages = packagesInLoadOrder(*table, {"mods/void.sc2mod"}, unknown);
    std::size_t covered = 0;
    for (const char* name : {"LeyLinesAIE", "MagannathaAIE", "PersephoneAIE", "AcidPlantLE",
                             "BlueshiftLE", "EastwatchLE", "FrostLE"}) {
        for (const std::string& type : placedUnitTypes(realMapPath(name))) {
            if (!isResourceTowerOrDestructible(type)) continue;
            SCOPED_TRACE(std::string(name) + " " + type);
            std::string id;
            ObjectFootprint footprint;
            EXPECT_EQ(unitFootprintId(data, type, id), TypeData::Footprint);
            EXPECT_TRUE(placeLayerOf(data, id, footprint) && changesCells(footprint)) << id;
            ++covered;
        }
    }
    EXPECT_GE(covered, 30u) << "the maps hold some thirty such types between them";
}

}  // namespace
