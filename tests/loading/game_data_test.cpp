// The game's data records merged as the game merges them: the table's form, parents
// and class defaults, later packages patching earlier ones element by element, and
// the packages a map is played with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading/game_data.h"
#include "loading/game_data_table.h"
#include "loading/map_game_data.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Three packages: a base with a default and a parent, a patch, and a third.
const char* const kTable =
    "# a comment\n"
    "version\tTest 1.0\n"
    "package\tmods/core.sc2mod\n"
    "CFootprint\tdefault=1\n"
    " Layers\tindex=Place\tArea=-1,-1,1,1\n"
    "  Sets\tCharacter=x\n"
    "   Positive\tindex=NoBuild\tvalue=1\n"
    "CFootprint\tid=Base\n"
    " Layers\tindex=Place\n"
    "  Rows\tvalue=ab\n"
    "  Rows\tvalue=cd\n"
    "CFootprint\tid=Child\tparent=Base\n"
    " Layers\tindex=Place\tArea=0,0,2,2\n"
    "CActorDoodad\tid=Loop\tparent=Loop2\n"
    " Footprint\tvalue=One\n"
    "CActorDoodad\tid=Loop2\tparent=Loop\n"
    "package\tmods/liberty.sc2mod\n"
    "CFootprint\tid=Base\n"
    " Layers\tindex=Place\n"
    "  Rows\tindex=1\tvalue=ef\n"
    "  Sets\tindex=0\tremoved=1\n"
    "    \tbroken\n"
    "package\tmods/swarm.sc2mod\n"
    "CActorDoodad\tid=Loop\n"
    " Footprint\tvalue=Two\n";

// Each test parses kTable afresh. data holds pointers into table.packages, so table has to stay
// alive and its package list unchanged for as long as data is in use.
struct GameDataMerging : testing::Test {
    void SetUp() override {
        int skipped = 0;
        table = parseGameDataTable(kTable, skipped);
        // The skipped line is "broken": its four leading spaces put it at depth 4, while the line
        // before it is at depth 2, so no depth 3 element exists to hold it. Parsing goes on after
        // it, since the third package is still read.
        EXPECT_EQ(skipped, 1) << "the line of a depth with no element above it";
        // The order of the pointers is the order of patching: what a later package says is laid
        // over what the earlier ones said.
        for (const DataPackage& package : table.packages) data.packages.push_back(&package);
    }
    GameDataTable table;
    GameData data;
};

TEST_F(GameDataMerging, TheTableNamesItsVersionAndPackagesInOrder) {
    EXPECT_EQ(table.version, "Test 1.0");
    ASSERT_EQ(table.packages.size(), 3u);
    EXPECT_EQ(table.packages[1].name, "mods/liberty.sc2mod");
    // Compares addresses, so the result has to be the table's own element and not an equal copy.
    EXPECT_EQ(findPackage(table, "mods/swarm.sc2mod"), &table.packages[2]);
    EXPECT_EQ(findPackage(table, "mods/void.sc2mod"), nullptr);
}

TEST_F(GameDataMerging, LaterPackagesPatchTheClassDefaultAndTheParent) {
    // Base is put together from three places: the class default gives Area and Sets, the core
    // package adds the rows "ab" and "cd", and the liberty package then changes row 1 and removes
    // set 0.
    const MergedRecord& base = mergedRecord(data, "CFootprint", "Base");
    ASSERT_TRUE(base.defined);
    struct Case {
        const char* path;
        const char* value;  // null: not set
    };
    // A path names an element by its index word where it has one, such as Place, and otherwise by
    // its position, counted from 0. "Rows/1/value" is thus the second row, which goes from "cd" to
    // "ef".
    const std::vector<Case> cases{
        {"Layers/Place/Area", "-1,-1,1,1"},          // from the class default
        {"Layers/Place/Rows/0/value", "ab"},         // appended by the base
        {"Layers/Place/Rows/1/value", "ef"},         // replaced by index in the patch
        {"Layers/Place/Sets/0/Character", nullptr},  // removed in the patch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string* value = fieldOf(base, c.path);
        if (c.value) {
            // Stops the test here when the field is missing, because the next line reads through
            // the pointer.
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(*value, c.value);
        } else {
            EXPECT_EQ(value, nullptr);
        }
    }
    // Still two rows: the patch names index=1 and so replaces a row, where a row without an index
    // would have been appended as a third.
    EXPECT_EQ(countOf(base, "Layers/Place/Rows"), 2u);
    // A removal is remembered as such, which tells it apart from a set that was never there.
    EXPECT_TRUE(isRemoved(base, "Layers/Place/Sets", 0));

    const MergedRecord& child = mergedRecord(data, "CFootprint", "Child");
    ASSERT_NE(fieldOf(child, "Layers/Place/Area"), nullptr);
    // Child's own Area wins over the "-1,-1,1,1" that Base has from the class default.
    EXPECT_EQ(*fieldOf(child, "Layers/Place/Area"), "0,0,2,2");
    ASSERT_NE(fieldOf(child, "Layers/Place/Rows/1/value"), nullptr);
    // Child is declared in the first package, before the patch to Base, and yet sees "ef" and not
    // "cd". A parent is therefore merged through all packages before a child takes its fields.
    EXPECT_EQ(*fieldOf(child, "Layers/Place/Rows/1/value"), "ef") << "the parent as merged";
}

TEST_F(GameDataMerging, ASingleValuedFieldIsItsLastValueAndParentLoopsEnd) {
    // Loop and Loop2 name each other as parent, so following parents without a stop would never
    // return from this call.
    const MergedRecord& looped = mergedRecord(data, "CActorDoodad", "Loop");
    ASSERT_TRUE(looped.defined);
    ASSERT_NE(lastValueOf(looped, "Footprint"), nullptr);
    // "One" comes from the first package and "Two" from the third; the field without an index
    // keeps both under one name, and the last one counts.
    EXPECT_EQ(*lastValueOf(looped, "Footprint"), "Two");
    // Asking for an id that no package has still gives a record to look at, with defined left
    // false.
    EXPECT_FALSE(mergedRecord(data, "CActorDoodad", "Nothing").defined);
}

TEST(MapPackages, TheDocumentHeaderNamesThePackagesItBuildsOn) {
    // The length 6 is given because the text holds a zero byte, which would otherwise end it after
    // "H2CS". The pieces are separate literals so that a hex escape stops where it should:
    // "\x01file" in one literal would take the f as a further digit.
    const std::string header = std::string("H2CS\0\x05", 6) +
                               "bnet:Void (Mod)/0.0/999,file:Mods/Void.SC2Mod\x01" +
                               "file:Mods\\PeepMod.SC2Mod\x02 file:Mods/Void.SC2Mod";
    // Names come out in lower case with forward slashes, in order of first appearance. Void is
    // named three times but listed once.
    EXPECT_EQ(namedPackages(std::vector<std::uint8_t>(header.begin(), header.end())),
              (std::vector<std::string>{"mods/void.sc2mod", "mods/peepmod.sc2mod"}));
}

TEST(MapPackages, APackageComesAfterWhatItBuildsOnAndMeleeAddsItsMultiplayerPart) {
    GameDataTable table;
    for (const char* name :
         {"mods/core.sc2mod", "mods/liberty.sc2mod", "mods/libertymulti.sc2mod",
          "campaigns/liberty.sc2campaign", "mods/swarm.sc2mod", "mods/swarmmulti.sc2mod",
          "campaigns/swarm.sc2campaign", "mods/void.sc2mod", "mods/voidmulti.sc2mod",
          "campaigns/void.sc2campaign"}) {
        table.packages.emplace_back();
        table.packages.back().name = name;
    }
    struct Case {
        std::vector<std::string> named;
        std::vector<std::string> loaded;
        std::vector<std::string> unknown;
    };
    // An empty list loads the same as naming Void. A multiplayer part already named is not added
    // twice, an unknown package is reported while the rest still loads, and a campaign brings in
    // the campaign before it.
    const std::vector<Case> cases{
        {{"mods/void.sc2mod"},
         {"mods/core.sc2mod", "mods/liberty.sc2mod", "mods/swarm.sc2mod", "mods/void.sc2mod",
          "mods/voidmulti.sc2mod"},
         {}},
        {{},
         {"mods/core.sc2mod", "mods/liberty.sc2mod", "mods/swarm.sc2mod", "mods/void.sc2mod",
          "mods/voidmulti.sc2mod"},
         {}},
        {{"mods/liberty.sc2mod", "mods/libertymulti.sc2mod"},
         {"mods/core.sc2mod", "mods/liberty.sc2mod", "mods/libertymulti.sc2mod"},
         {}},
        {{"mods/swarm.sc2mod", "mods/peepmod.sc2mod"},
         {"mods/core.sc2mod", "mods/liberty.sc2mod", "mods/swarm.sc2mod", "mods/swarmmulti.sc2mod"},
         {"mods/peepmod.sc2mod"}},
        {{"campaigns/swarm.sc2campaign"},
         {"mods/core.sc2mod", "mods/liberty.sc2mod", "campaigns/liberty.sc2campaign",
          "mods/swarm.sc2mod", "mods/swarmmulti.sc2mod", "campaigns/swarm.sc2campaign"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.named));
        // Filled by the call below, so it starts empty for each case.
        std::vector<std::string> unknown;
        std::vector<std::string> loaded;
        for (const DataPackage* package : packagesInLoadOrder(table, c.named, unknown)) {
            loaded.push_back(package->name);
        }
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(unknown, c.unknown);
    }
}

}  // namespace
