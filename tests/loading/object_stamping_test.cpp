// Stamping by the game's data on small built maps whose own data files define the
// footprints: a turned Place layer, a Set that clears a flag, the map's own records
// over the game's, a unit's outline, and types the data does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/configuration.h"
#include "loading/loading_fixture.h"
#include "support/map_builder.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

constexpr char kFootprints[] = "Base.SC2Data\\GameData\\FootprintData.xml";
constexpr char kActors[] = "Base.SC2Data\\GameData\\ActorData.xml";
constexpr char kUnits[] = "Base.SC2Data\\GameData\\UnitData.xml";

std::string catalog(const std::string& records) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Catalog>\n" + records + "</Catalog>\n";
}

// An L of three cells over a 2 x 2 Area: the top row's left cell, the bottom row's two.
const std::string kLFootprint =
    "<CFootprint id=\"TestL\"><Layers index=\"Place\" Area=\"-1,-1,1,1\">"
    "<Rows value=\"x.\"/><Rows value=\"xx\"/></Layers></CFootprint>\n";

std::string actor(const std::string& id, const std::string& footprint,
                  const std::string& parent = "") {
    return "<CActorDoodad id=\"" + id + "\"" +
           (parent.empty() ? "" : " parent=\"" + parent + "\"") + ">" +
           (footprint.empty() ? "" : "<Footprint value=\"" + footprint + "\"/>") +
           "</CActorDoodad>\n";
}

std::string doodad(const std::string& type, const std::string& position,
                   const std::string& rotation = "0") {
    return "<ObjectDoodad Id=\"1\" Position=\"" + position + ",8\" Rotation=\"" + rotation +
           "\" Scale=\"1,1,1\" Type=\"" + type + "\"/>\n";
}

class ObjectStamping : public LoadingFixture {
  protected:
    void SetUp() override {
        LoadingFixture::SetUp();
        settings->gameDataPath = sourceDirectory() + "/data/game-data.txt";
    }

    LoadOutcome loadWith(const std::string& objects,
                         const std::map<std::string, std::string>& data) {
        TestMapParts parts = makeFlatMapParts(
            16, 16, 1, "<PlacedObjects Version=\"27\">\n" + objects + "</PlacedObjects>\n");
        for (const auto& [name, records] : data) parts.extraFiles[name] = bytesOf(catalog(records));
        LoadOutcome outcome = writeAndLoad(parts);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome;
    }

    // The cells closed on Ground, as a picture of rows y = top..bottom over x = left..right.
    std::string picture(int left, int bottom, int right, int top) const {
        std::string rows;
        for (int y = top; y >= bottom; --y) {
            for (int x = left; x <= right; ++x) rows += map->isOpenCell(x, y, Ground) ? '.' : '#';
            rows += '\n';
        }
        return rows;
    }
};

// The Place layer turns anticlockwise with the doodad, in the quarter turn nearest its
// rotation, about the Area's centre.
TEST_F(ObjectStamping, APlaceLayerTurnsWithItsDoodad) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"0", "#.\n##\n"},       // as written: the first row is the top one
        {"1.5708", ".#\n##\n"},  // a quarter turn anticlockwise
        {"3.1416", "##\n.#\n"}, {"4.7124", "##\n#.\n"},
        {"0.9", ".#\n##\n"},  // 52 degrees: the nearest quarter turn is one
    };
    for (const auto& [rotation, cells] : cases) {
        SCOPED_TRACE(rotation);
        loadWith(doodad("TestLDoodad", "8,8", rotation),
                 {{kFootprints, kLFootprint}, {kActors, actor("TestLDoodad", "TestL")}});
        EXPECT_EQ(picture(7, 7, 8, 8), cells);
    }
}

// A Set of the footprint's own patches the default one (GroundNoSpawn and NoBuild for
// "x"): clearing GroundNoSpawn leaves a cell walkable and unbuildable; a Set of its
// own character adds flags; a removed Set leaves its character doing nothing.
TEST_F(ObjectStamping, TheFootprintsSetsSayWhatEachCharacterDoes) {
    struct Case {
        const char* sets;
        const char* layers;  // of the "x" cell (7, 7)
        const char* other;   // of the "o" cell (8, 7)
    };
    const std::vector<Case> cases{
        {"", "0000000", "1111111"},
        {"<Sets index=\"0\"><Positive index=\"GroundNoSpawn\" value=\"0\"/></Sets>", "1111100",
         "1111111"},
        {"<Sets Character=\"o\"><Positive index=\"NearResources\" value=\"1\"/></Sets>", "0000000",
         "1111110"},
        {"<Sets Character=\"o\"><Positive index=\"NoBuild\" value=\"1\"/></Sets>"
         "<Sets index=\"1\" removed=\"1\"/>",
         "0000000", "1111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sets);
        const std::string footprint =
            std::string("<CFootprint id=\"TestSets\"><Layers index=\"Place\" Area=\"-1,-1,1,1\">") +
            c.sets + "<Rows value=\"..\"/><Rows value=\"xo\"/></Layers></CFootprint>\n";
        loadWith(doodad("TestSetsDoodad", "8,8"),
                 {{kFootprints, footprint}, {kActors, actor("TestSetsDoodad", "TestSets")}});
        EXPECT_EQ(layersOf(*map, 7, 7), c.layers);
        EXPECT_EQ(layersOf(*map, 8, 7), c.other);
    }
}

// The map's own records come last: they redefine a type of the game's packages (a
// tree that now blocks movement), patch a footprint of theirs (MarSaraTree's, by its
// row index) and build on one by parent.
TEST_F(ObjectStamping, TheMapsOwnDataOverridesAndBuildsOnTheGames) {
    const std::string tree = doodad("MarSaraTree", "8.5,8.5");
    loadWith(tree, {});
    EXPECT_EQ(layersOf(*map, 8, 8), "1111100") << "the game's tree blocks sight only";

    loadWith(tree, {{kActors, actor("MarSaraTree", "FootprintDoodad2x2")}});
    EXPECT_EQ(picture(7, 7, 9, 9), ".##\n.##\n...\n") << "the map's actor names another footprint";

    loadWith(tree, {{kFootprints,
                     "<CFootprint id=\"FootprintDoodad1x1BlockLOS\"><Layers index=\"Place\">"
                     "<Rows index=\"0\" value=\"x\"/></Layers></CFootprint>\n"}});
    EXPECT_EQ(layersOf(*map, 8, 8), "0000000") << "the map's patch turns the cell to an x";

    loadWith(doodad("TestChild", "8.5,8.5"), {{kActors, actor("TestChild", "", "MarSaraTree")}});
    EXPECT_EQ(layersOf(*map, 8, 8), "1111100") << "a child takes its parent's footprint";
}

// A unit that blocks ground blocks the cells its outline holds; the Place layer's
// other flags stay.
TEST_F(ObjectStamping, AUnitBlocksTheCellsOfItsOutline) {
    const std::string footprint =
        "<CFootprint id=\"TestDiamond\"><Layers index=\"Place\" Area=\"-2,-2,2,2\">"
        "<Sets Character=\"o\"><Positive index=\"NearResources\" value=\"1\"/></Sets>"
        "<Rows value=\"oooo\"/><Rows value=\"oxxo\"/><Rows value=\"oxxo\"/>"
        "<Rows value=\"oooo\"/></Layers>"
        "<Shape><Offsets value=\"-2,0;0,2;2,0;0,-2\"/><Borders value=\"0,1,2;1,2,2;2,3,2;3,0,2\"/>"
        "</Shape></CFootprint>\n";
    loadWith("<ObjectUnit Id=\"1\" Position=\"8,8,8\" Scale=\"1,1,1\" UnitType=\"TestRock\"/>\n",
             {{kFootprints, footprint},
              {kUnits, "<CUnit id=\"TestRock\"><Footprint value=\"TestDiamond\"/></CUnit>\n"}});
    EXPECT_EQ(picture(6, 6, 9, 9), ".##.\n####\n####\n.##.\n");
    EXPECT_EQ(layersOf(*map, 6, 6), "1111110") << "a corner outside the outline, near resources";
    EXPECT_EQ(layersOf(*map, 7, 7), "1010011") << "destructible: blocks with destructibles only";
    EXPECT_EQ(layersOf(*map, 6, 7), "1010010") << "and near resources";
    EXPECT_EQ(map->destructibleCells.size(), 12u);
}

// A type no package and not the map defines stamps nothing and is named once, with the
// number of its objects; one defined without a footprint stamps nothing silently.
TEST_F(ObjectStamping, TypesTheDataDoesNotKnowAreNamedOnce) {
    const LoadOutcome outcome =
        loadWith(doodad("MyOwnAsset", "4.5,4.5") + doodad("MyOwnAsset", "10.5,10.5") +
                     doodad("OtherAsset", "6.5,6.5") + doodad("Void_Crystals", "12.5,12.5"),
                 {});
    EXPECT_NE(outcome.err.find("Warning: 3 placed objects of 2 types the game's data does not "
                               "know are not stamped: MyOwnAsset, OtherAsset.\n"),
              std::string::npos)
        << outcome.err;
    map->countPassable();
    EXPECT_EQ(map->passableCount[Ground], 16 * 16);
    EXPECT_EQ(map->passableCount[Buildable], 16 * 16);
}

// A map's own data is outside input: parent chains that loop, records of thousands
// of fields and footprints larger than any of the game's load in bounded time.
TEST_F(ObjectStamping, HostileDataMergesInBoundedTime) {
    std::string rows;
    for (int row = 0; row < 6000; ++row) rows += "<Rows value=\"x\"/>";
    const std::string footprints =
        "<CFootprint id=\"Tall\"><Layers index=\"Place\" Area=\"0,0,1,6000\">" + rows +
        "</Layers></CFootprint>\n<CFootprint id=\"Wide\"><Layers index=\"Place\" "
        "Area=\"-99999,0,99999,1\"><Rows value=\"x\"/></Layers></CFootprint>\n";
    const std::string actors = actor("LoopA", "", "LoopB") + actor("LoopB", "TestL", "LoopA") +
                               actor("TallDoodad", "Tall") + actor("WideDoodad", "Wide");
    const LoadOutcome outcome = loadWith(
        doodad("LoopA", "8,8") + doodad("TallDoodad", "3.5,3.5") + doodad("WideDoodad", "12.5,3.5"),
        {{kFootprints, footprints + kLFootprint}, {kActors, actors}});
    EXPECT_EQ(picture(7, 7, 8, 8), "#.\n##\n") << "the loop cut, the footprint of its other end";
    EXPECT_TRUE(map->isOpenCell(3, 3, Ground)) << "an Area over 128 cells is refused";
    EXPECT_TRUE(map->isOpenCell(12, 3, Ground));
    EXPECT_EQ(outcome.err.find("not stamped"), std::string::npos) << outcome.err;
}

}  // namespace
