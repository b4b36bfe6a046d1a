/*
 * Checks how resources are grouped into bases, which entry nodes a base gets on a path layer, and
 * how the distance to a base is put together from them. The tests work on small hand-built maps
 * and keep one order: place resources and block cells, build the graphs, group the resources, and
 * only then look for entry nodes or measure distances. Expected values are mostly written out by
 * hand; the random test instead compares the grouping with a slow all-pairs reference kept here.
 */
#include "analysis/bases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "hand_built_map.h"
#include "support/analysis_fault.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct GroupingCase {
    const char* name;
    std::vector<int> columns;  // resources on one open row, in list order
    std::vector<int> kinds;    // of each resource
    // Resource count of each base, compared in the order of map->bases, so a case fixes the order
    // of the bases as well as their sizes.
    std::vector<std::size_t> baseSizes;
};

// The cases bracket the link distance: a walk of 9 links and one of exactly 10 does not. In the
// geyser case the fields at columns 1 and 19 are listed first and the geyser at 10 last, so a
// resource late in the list must still join two that are too far apart to link directly.
TEST(GroupResources, ResourcesChainedByWalksBelowTheLinkDistanceFormOneBase) {
    const std::vector<GroupingCase> cases = {
        {"9 apart link", {1, 10}, {MineralField, MineralField}, {2}},
        {"10.0 apart stay apart", {1, 11}, {MineralField, MineralField}, {1, 1}},
        {"a geyser 9 from two fields links them into one base",
         {1, 19, 10},
         {MineralField, MineralField, VespeneGeyser},
         {3}},
        {"without the geyser the fields 18 apart are two bases",
         {1, 19},
         {MineralField, MineralField},
         {1, 1}},
    };
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeOpenMap(40, 3);
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            addResource(*map, c.columns[i], 1, c.kinds[i], kBaseAmount);
        }
        buildGraphs(*map);
        withOwnSearch(groupResources, *map);
        std::vector<std::size_t> sizes;
        for (const auto& base : map->bases) sizes.push_back(base->resourceList.size());
        EXPECT_EQ(sizes, c.baseSizes);
    }
}

TEST(GroupResources, BaseLocationIsTheMeanOfItsResources) {
    auto map = makeOpenMap(20, 20);
    // The map's list holds pointers to the resources, so this reference stays valid when the next
    // resource is added.
    const Resource& first = addResource(*map, 10, 10, MineralField, kBaseAmount);
    const Resource& second = addResource(*map, 14, 10, MineralField, kBaseAmount);
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    ASSERT_EQ(map->bases.size(), 1u);
    const Base& base = *map->bases[0];
    // Both fields stand on row 10, so the mean y is simply that of the first. The mean of columns
    // 10 and 14 is column 12, which the cell check below repeats as a plain number.
    const MapPoint expected =
        fromMapPosition(kHandBuiltFrame, (first.x + second.x) / 2.0f, first.y);
    EXPECT_FLOAT_EQ(base.location.x, expected.x);
    EXPECT_EQ(base.location.playableCellX, 12);
    EXPECT_EQ(base.location.vertexX, expected.vertexX);
    EXPECT_EQ(base.resourceList,
              (std::vector<Resource*>{map->resources[0].get(), map->resources[1].get()}));
}

struct WallCase {
    const char* name;
    int kind;           // of the row between the two bases
    float amount;       // of each resource of that row
    std::size_t bases;  // formed from all of it
    // Expected total for the map. Fields that act as walls are not counted, and geysers never add
    // to it, so three of the four cases expect just the four outer fields.
    float totalMinerals;
};

TEST(GroupResources, LowAmountFieldsAreWallsThatNoBaseTakes) {
    // Two bases of two fields each, at columns 2-4 and 32-34, and between them a row
    // of eleven resources two cells apart that would chain them together.
    const std::vector<WallCase> cases = {
        {"fields of 5 are a wall", MineralField, 5.0f, 2, 4 * kBaseAmount},
        {"rich fields of 99 are a wall", RichMineralField, 99.0f, 2, 4 * kBaseAmount},
        {"fields of exactly the wall amount belong to a base", MineralField, 100.0f, 1,
         4 * kBaseAmount + 11 * 100.0f},
        {"geysers are never walls", VespeneGeyser, 5.0f, 1, 4 * kBaseAmount},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeOpenMap(40, 5);
        std::vector<const Resource*> west, east;
        west.push_back(&addResource(*map, 2, 2, MineralField, kBaseAmount));
        west.push_back(&addResource(*map, 4, 2, MineralField, kBaseAmount));
        // Columns 8 to 28 in steps of 2 give eleven resources. The gaps to the outer pairs, 4 to 8
        // and 28 to 32, are 4 cells, below the link distance, so the row joins both pairs into one
        // base unless its resources are walls.
        for (int column = 8; column <= 28; column += 2)
            addResource(*map, column, 2, c.kind, c.amount);
        east.push_back(&addResource(*map, 32, 2, MineralField, kBaseAmount));
        east.push_back(&addResource(*map, 34, 2, MineralField, kBaseAmount));
        buildGraphs(*map);
        withOwnSearch(groupResources, *map);
        // A fatal check, because the lines below index the bases: a wrong count ends the whole
        // test here, along with the cases still to come.
        ASSERT_EQ(map->bases.size(), c.bases);
        EXPECT_FLOAT_EQ(map->totalMinerals, c.totalMinerals);
        // The membership and location checks need separate west and east bases, so cases that form
        // a single base end here.
        if (c.bases != 2) continue;
        // Compares addresses in list order. The copy only changes the element type to a pointer to
        // const, so that the two vectors can be compared.
        EXPECT_EQ(std::vector<const Resource*>(map->bases[0]->resourceList.begin(),
                                               map->bases[0]->resourceList.end()),
                  west);
        EXPECT_EQ(std::vector<const Resource*>(map->bases[1]->resourceList.begin(),
                                               map->bases[1]->resourceList.end()),
                  east);
        // The walls leave the locations where the mineral lines are.
        EXPECT_FLOAT_EQ(map->bases[0]->location.x, (west[0]->x + west[1]->x) / 2.0f);
        EXPECT_FLOAT_EQ(map->bases[1]->location.x, (east[0]->x + east[1]->x) / 2.0f);
        // The four outer fields and the eleven of the row between them make 15.
        EXPECT_EQ(map->resources.size(), 15u);  // the walls stay resources of the map
    }
}

// What a base is made of, independent of where its records live: its location and
// the positions and kinds of its resources in list order.
struct BaseMakeUp {
    float x, y;
    std::vector<std::tuple<float, float, int>> resources;
    // The floats are compared exactly, without a tolerance, so a location that differs in its last
    // bit because of the order of the resources counts as a different base.
    bool operator==(const BaseMakeUp& o) const {
        return x == o.x && y == o.y && resources == o.resources;
    }
};

// Copies values out of the map instead of keeping pointers, since groupedInOrder frees its map on
// return and the results of different maps are compared afterwards.
std::vector<BaseMakeUp> makeUpOf(const MapAnalysis& map) {
    std::vector<BaseMakeUp> bases;
    for (const auto& base : map.bases) {
        BaseMakeUp makeUp{base->location.x, base->location.y, {}};
        for (const Resource* r : base->resourceList)
            makeUp.resources.emplace_back(r->x, r->y, r->kind);
        bases.push_back(makeUp);
    }
    return bases;
}

struct Placed {
    int px, py, kind;
};

// Builds a fresh map for the given list order, so nothing carries over from one order to the next.
// The result keeps the order of the bases and of the resources in them, and both take part in the
// comparison.
std::vector<BaseMakeUp> groupedInOrder(const std::vector<Placed>& resources) {
    auto map = makeOpenMap(60, 30);
    for (const Placed& p : resources) addResource(*map, p.px, p.py, p.kind, kBaseAmount);
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    return makeUpOf(*map);
}

TEST(GroupResources, AnyOrderOfTheResourcesGivesTheSameBases) {
    // Three mineral lines with their geysers. The middle line's geyser is 16 cells
    // from the west line's first field: a base growing from that field would take it.
    std::vector<Placed> resources = {
        {4, 10, MineralField},  {4, 12, MineralField},   {4, 14, MineralField},
        {5, 16, MineralField},  {8, 19, VespeneGeyser},  {20, 10, VespeneGeyser},
        {24, 6, MineralField},  {26, 6, MineralField},   {28, 6, MineralField},
        {30, 7, VespeneGeyser}, {50, 20, MineralField},  {52, 21, MineralField},
        {54, 22, MineralField}, {56, 26, VespeneGeyser}, {48, 24, VespeneGeyser},
    };
    // The order written above serves as the reference. The size checks that follow make sure it
    // really splits into three bases of five, so the rounds do not merely agree on a wrong
    // grouping.
    const std::vector<BaseMakeUp> expected = groupedInOrder(resources);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(expected[0].resources.size(), 5u);  // west to east
    EXPECT_EQ(expected[1].resources.size(), 5u);
    EXPECT_EQ(expected[2].resources.size(), 5u);
    // The fixed seed repeats the same orders on every run with the same standard library.
    std::mt19937 random(11);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // The first round is a plain reversal. The five after it shuffle the order left by the
        // round before, so they do not start again from the list above.
        if (round == 0) {
            std::reverse(resources.begin(), resources.end());
        } else {
            std::shuffle(resources.begin(), resources.end(), random);
        }
        EXPECT_EQ(groupedInOrder(resources), expected);
    }
}

// The rule asked of every pair, as the grouping once did: the sets of resources
// chained by walks (either way) shorter than the link distance, each as the sorted
// indices of its resources in the map's list.
std::vector<std::vector<std::size_t>> componentsOfEveryPair(MapAnalysis& map) {
    const std::size_t count = map.resources.size();
    std::vector<std::size_t> component(count);
    // Each resource starts as a component of its own, labelled with its own index. Merging only
    // copies labels, so they stay within 0 to count - 1.
    for (std::size_t i = 0; i < count; ++i) component[i] = i;
    PathSearch search(map);
    for (std::size_t a = 0; a < count; ++a) {
        for (std::size_t b = 0; b < count; ++b) {
            // Both nodes are dereferenced below without a check, so each resource must stand on a
            // cell that has a node on this layer. The caller draws positions again until they are
            // off the walls.
            PathNode* from = nodeAt(map, *map.resources[a], GroundThroughResources);
            PathNode* to = nodeAt(map, *map.resources[b], GroundThroughResources);
            // The loops visit both (a, b) and (b, a), so a short walk in one direction is enough
            // to join two resources. A distance equal to the limit does not link.
            if (pathDistance(search, *from, *to, GroundThroughResources) >= kResourceLinkDistance) {
                continue;
            }
            // Taken as a copy because the loop overwrites component[b] itself. With labels {0, 1,
            // 1} and a link from 0 to 1, the label 1 is replaced throughout and gives {0, 0, 0}; a
            // reference would change halfway and leave the last one behind.
            const std::size_t joined = component[b];
            for (std::size_t& c : component) {
                if (c == joined) c = component[a];
            }
        }
    }
    std::vector<std::vector<std::size_t>> sets;
    for (std::size_t root = 0; root < count; ++root) {
        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < count; ++i) {
            if (component[i] == root) members.push_back(i);
        }
        // A label that was merged away has no members left and gives no set.
        if (!members.empty()) sets.push_back(members);
    }
    std::sort(sets.begin(), sets.end());
    return sets;
}

// Only resources within reach of each other are asked about (the grouping once
// asked every pair: 100,000 fields took 98 s); on walls, stacks on one cell and
// pairs either side of the buckets' edges it gives the sets the all-pairs rule gives.
TEST(GroupResources, AskingOnlyNearPairsGivesTheSetsOfAskingEveryPair) {
    std::mt19937 random(5);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto map = makeOpenMap(60, 40);
        std::vector<std::string> rows(40, std::string(60, '.'));
        for (int y = 0; y < 34; ++y)
            rows[static_cast<std::size_t>(y)][22] = '#';  // a wall with a gap
        // Text row 20 is cell row 19 on this map of 40 rows. The wall runs from column 30 to the
        // east edge, so the way round it is at its west end.
        for (int x = 30; x < 60; ++x) rows[20][static_cast<std::size_t>(x)] = '#';
        paintBlocked(*map, rows);
        std::uniform_int_distribution<int> column(0, 59);
        std::uniform_int_distribution<int> row(0, 39);
        for (int i = 0; i < 24; ++i) {
            int x = column(random);
            int y = row(random);
            // Text rows run from the top down and cell rows from the bottom up, hence 39 - y.
            // Drawing again keeps resources off the walls, where the reference would find no node
            // to start from.
            while (rows[static_cast<std::size_t>(39 - y)][static_cast<std::size_t>(x)] == '#') {
                x = column(random);
                y = row(random);
            }
            addResource(*map, x, y, MineralField, kBaseAmount);
            // Happens for i = 0, 6, 12 and 18, so a round has 28 resources, four of them geysers
            // sharing a cell with a field.
            if (i % 6 == 0) addResource(*map, x, y, VespeneGeyser, kBaseAmount);  // stacked
        }
        buildGraphs(*map);
        const std::vector<std::vector<std::size_t>> expected = componentsOfEveryPair(*map);
        withOwnSearch(groupResources, *map);
        std::vector<std::vector<std::size_t>> grouped;
        for (const auto& base : map->bases) {
            std::vector<std::size_t> members;
            for (const Resource* resource : base->resourceList) {
                for (std::size_t i = 0; i < map->resources.size(); ++i) {
                    // Matched by address, since several resources can stand on one cell and a
                    // position would not tell them apart.
                    if (map->resources[i].get() == resource) members.push_back(i);
                }
            }
            std::sort(members.begin(), members.end());
            grouped.push_back(members);
        }
        // Sorted like the reference, so this test compares only which resources belong together,
        // not the order of the bases.
        std::sort(grouped.begin(), grouped.end());
        // At least four bases must remain; if the whole map had merged into one, the comparison
        // below would prove little.
        EXPECT_GT(grouped.size(), 3u);
        EXPECT_EQ(grouped, expected);
    }
}

TEST(GroupResources, CliffKeepsNearbyGeyserInItsOwnBase) {
    auto map = makeOpenMap(9, 20);
    // The wall leaves a gap only at the top, far more than 25 steps around.
    paintBlocked(*map, {
                           ".........", "....#....", "....#....", "....#....", "....#....",
                           "....#....", "....#....", "....#....", "....#....", "....#....",
                           "....#....", "....#....", "....#....", "....#....", "....#....",
                           "....#....", "....#....", "....#....", "....#....", "....#....",
                       });
    // The two stand only 2 columns apart, but the wall between them is open only in the top row.
    // The walk is at least 19 rows up and 19 down, 38 in all, so a grouping by straight distance
    // would fail here.
    addResource(*map, 3, 0, MineralField, kBaseAmount);
    addResource(*map, 5, 0, VespeneGeyser, kBaseAmount);
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    EXPECT_EQ(map->bases.size(), 2u);
}

TEST(GroupResources, TotalsCountEveryKindIntoMineralsOrGas) {
    auto map = makeOpenMap(10, 10);
    // An amount of 100 is the smallest that still counts as part of a base, so this field belongs
    // in the total: 100 + 500 minerals, 200 + 300 gas.
    addResource(*map, 1, 1, MineralField, 100.0f);
    addResource(*map, 2, 1, RichMineralField, 500.0f);
    addResource(*map, 3, 1, VespeneGeyser, 200.0f);
    addResource(*map, 4, 1, RichVespeneGeyser, 300.0f);
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    EXPECT_EQ(map->bases.size(), 1u);
    EXPECT_FLOAT_EQ(map->totalMinerals, 600.0f);
    EXPECT_FLOAT_EQ(map->totalGas, 500.0f);
}

TEST(GroupResources, MapWithoutResourcesHasNoBases) {
    auto map = makeOpenMap(5, 5);
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    EXPECT_TRUE(map->bases.empty());
    EXPECT_EQ(map->totalMinerals, 0.0f);
    EXPECT_EQ(map->totalGas, 0.0f);
}

TEST(GroupResources, ResourceOnBlockedCellIsWarnedAndLeftOut) {
    auto map = makeOpenMap(10, 10);
    const Resource& blocked = addResource(*map, 4, 4, MineralField, 100.0f);
    addResource(*map, 6, 6, VespeneGeyser, 200.0f);
    // Only the layer that grouping walks on is blocked. The field then adds nothing to the mineral
    // total, while the geyser still forms a base.
    blockCellOn(*map, 4, 4, {GroundThroughResources});
    buildGraphs(*map);
    // Capturing starts after the graphs are built, so the comparison covers the output of the
    // grouping alone, and the whole of it must be this one warning.
    testing::internal::CaptureStderr();
    withOwnSearch(groupResources, *map);
    const std::string errors = testing::internal::GetCapturedStderr();
    char expected[128];
    std::snprintf(expected, sizeof expected,
                  "Warning: Resource at %f, %f is in an unpathable cell.\n",
                  static_cast<double>(blocked.x), static_cast<double>(blocked.y));
    EXPECT_EQ(errors, expected);
    // The expected line above is made from the resource's own coordinates; this literal pins them
    // down. Cell (4, 4) is reported as 7.5, 6.5, a map position and not a cell index.
    EXPECT_TRUE(contains(errors, "Resource at 7.500000, 6.500000"));
    ASSERT_EQ(map->bases.size(), 1u);
    EXPECT_EQ(map->totalMinerals, 0.0f);
    EXPECT_FLOAT_EQ(map->totalGas, 200.0f);
}

TEST(GroupResourcesFault, UnknownResourceKindIsAnAnalysisFault) {
    auto map = makeOpenMap(5, 5);
    // Kind 7 is accepted when the resource is placed; the fault is expected from the grouping, the
    // only call inside faultOf.
    addResource(*map, 1, 1, 7, 100.0f);
    buildGraphs(*map);
    EXPECT_EQ(faultOf([&] { withOwnSearch(groupResources, *map); }).reason,
              "A placed resource has an unknown type!");
}

struct EntryCase {
    const char* name;
    int px, py;            // the lone resource's cell
    bool blockBaseCell;    // blocked on Buildable only
    std::size_t expected;  // entry nodes on Buildable
};

// A base on an open cell has that cell as its single entry. On a blocked cell one entry is sought
// in each of eight directions, and those leaving the map give none: the west border loses three of
// the eight, the corner five.
TEST(FindBaseEntryNodes, BlockedBaseCellGetsOneEntryPerDirection) {
    const std::vector<EntryCase> cases = {
        {"open cell: the cell itself", 12, 12, false, 1},
        {"blocked cell: eight directions", 12, 12, true, 8},
        {"blocked on the west border: five directions", 0, 12, true, 5},
        {"blocked in the south-west corner: three directions", 0, 0, true, 3},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeOpenMap(25, 25);
        addResource(*map, c.px, c.py, MineralField, kBaseAmount);
        if (c.blockBaseCell) blockCellOn(*map, c.px, c.py, {Buildable});
        buildGraphs(*map);
        withOwnSearch(groupResources, *map);
        findBaseEntryNodes(*map);
        ASSERT_EQ(map->bases.size(), 1u);
        const Base& base = *map->bases[0];
        EXPECT_EQ(base.entryNodes[Buildable].size(), c.expected);
        // The base cell is blocked on Buildable only, so on Ground it stays its own entry with
        // offset 0 in every case. This shows that the layers are handled separately.
        ASSERT_EQ(base.entryNodes[Ground].size(), 1u);
        EXPECT_EQ(base.entryNodes[Ground][0].second, 0.0f);
    }
}

TEST(FindBaseEntryNodes, EntryOffsetsAreStraightDistancesFromTheBase) {
    auto map = makeOpenMap(25, 25);
    addResource(*map, 12, 12, MineralField, kBaseAmount);
    blockCellOn(*map, 12, 12, {Buildable});
    blockCellOn(*map, 13, 12, {Buildable});  // the east walk finds its node two cells out
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    findBaseEntryNodes(*map);
    const auto& entries = map->bases[0]->entryNodes[Buildable];
    ASSERT_EQ(entries.size(), 8u);
    // Columns 12 and 13 are blocked, so the first open cell to the east is 14, at offset 14 - 12 =
    // 2. The other directions find theirs after one step.
    EXPECT_EQ(entries[0].first->location.playableCellX, 14);  // east, listed first
    EXPECT_FLOAT_EQ(entries[0].second, 2.0f);
    // One column and one row away, so the straight distance is the square root of 2. The order
    // east, south-east, south is part of what is checked.
    EXPECT_EQ(entries[1].second, 1.4142135f);  // south-east
    EXPECT_EQ(entries[2].second, 1.0f);        // south
}

TEST(DistanceToBase, NearestEntryPlusItsOffset) {
    auto map = makeOpenMap(25, 25);
    addResource(*map, 12, 12, MineralField, kBaseAmount);
    blockCellOn(*map, 12, 12, {Buildable});
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    findBaseEntryNodes(*map);
    const Base& base = *map->bases[0];
    // The base cell is blocked on Buildable, so its east entry is column 13. From column 17 that
    // is 4 walked plus the offset 1. On Ground the base cell is its own entry and the distance is
    // 0.
    PathNode* east = nodeAt(*map, cellCentre(17, 12), Buildable);
    PathNode* onBase = nodeAt(*map, cellCentre(12, 12), Ground);
    ASSERT_NE(east, nullptr);
    ASSERT_NE(onBase, nullptr);
    PathSearch search(*map);
    EXPECT_FLOAT_EQ(distanceToBase(search, *east, base, Buildable), 5.0f);  // 4 walked + 1 offset
    EXPECT_EQ(distanceToBase(search, *onBase, base, Ground), 0.0f);
}

TEST(FindBaseEntryNodes, BaseWalledInOnOneLayerOnlyLogs) {
    auto map = makeOpenMap(30, 30);
    addResource(*map, 12, 12, MineralField, kBaseAmount);
    // Blocks a square reaching 10 cells from the base on all sides. Open cells begin 11 steps
    // away, and the test expects the search to give up before them and leave the entry list empty.
    for (int px = 2; px <= 22; ++px) {
        for (int py = 2; py <= 22; ++py) blockCellOn(*map, px, py, {TownHallBuildable});
    }
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    testing::internal::CaptureStderr();
    findBaseEntryNodes(*map);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(
        contains(errors, "ERROR: Cannot find any pathable cells near base for path type 6.\n"));
    const Base& base = *map->bases[0];
    EXPECT_TRUE(base.entryNodes[TownHallBuildable].empty());
    // The same base keeps its one entry on a layer that is not blocked, so failing on one layer
    // does not stop the others.
    EXPECT_EQ(base.entryNodes[Buildable].size(), 1u);
    PathNode* outside = nodeAt(*map, cellCentre(0, 0), TownHallBuildable);
    // The start node must exist, so that the result below comes from the empty entry list and not
    // from a missing start.
    ASSERT_NE(outside, nullptr);
    PathSearch search(*map);
    EXPECT_EQ(distanceToBase(search, *outside, base, TownHallBuildable), unreachedDistance);
}

}  // namespace
