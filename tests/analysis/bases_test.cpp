#include "analysis/bases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/path_graph.h"
#include "analysis/shortest_paths.h"
#include "hand_built_map.h"

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct GroupingCase {
    const char* name;
    int separation;  // cells between two mineral fields on one open row
    std::size_t expectedBases;
};

TEST(GroupResources, FieldsJoinOnlyBelowTwentyFivePathUnits) {
    const std::vector<GroupingCase> cases = {
        {"24 apart join", 24, 1},
        {"25.0 apart stay apart", 25, 2},
    };
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeOpenMap(30, 3);
        addResource(*map, 1, 1, MineralField, 100.0f);
        addResource(*map, 1 + c.separation, 1, MineralField, 100.0f);
        buildGraphs(*map);
        groupResources(*map);
        EXPECT_EQ(map->bases.size(), c.expectedBases);
        EXPECT_FLOAT_EQ(map->totalMinerals, 200.0f);
    }
}

TEST(GroupResources, BaseLocationIsTheMeanOfItsResources) {
    auto map = makeOpenMap(20, 20);
    const Resource& first = addResource(*map, 10, 10, MineralField, 1.0f);
    const Resource& second = addResource(*map, 14, 10, MineralField, 1.0f);
    buildGraphs(*map);
    groupResources(*map);
    ASSERT_EQ(map->bases.size(), 1u);
    const Base& base = *map->bases[0];
    const MapPoint expected = fromMapPosition((first.x + second.x) / 2.0f, first.y);
    EXPECT_FLOAT_EQ(base.location.x, expected.x);
    EXPECT_EQ(base.location.playableCellX, 12);
    EXPECT_EQ(base.location.vertexX, expected.vertexX);
    EXPECT_EQ(base.resourceList, (std::vector<Resource*>{map->resources[0].get(),
                                                         map->resources[1].get()}));
}

TEST(GroupResources, ResourceEquallyNearTwoBasesJoinsTheEarlierOne) {
    auto map = makeOpenMap(40, 3);
    addResource(*map, 1, 1, MineralField, 1.0f);
    addResource(*map, 31, 1, MineralField, 1.0f);
    addResource(*map, 16, 1, VespeneGeyser, 1.0f);
    buildGraphs(*map);
    groupResources(*map);
    ASSERT_EQ(map->bases.size(), 2u);
    EXPECT_EQ(map->bases[0]->resourceList.size(), 2u);
    EXPECT_EQ(map->bases[1]->resourceList.size(), 1u);
}

TEST(GroupResources, WallKeepsNearbyGeyserInItsOwnBase) {
    auto map = makeOpenMap(9, 20);
    // The wall leaves a gap only at the top, far more than 25 steps around.
    paintBlocked(*map, {
                           ".........", "....#....", "....#....", "....#....", "....#....",
                           "....#....", "....#....", "....#....", "....#....", "....#....",
                           "....#....", "....#....", "....#....", "....#....", "....#....",
                           "....#....", "....#....", "....#....", "....#....", "....#....",
                       });
    addResource(*map, 3, 0, MineralField, 1.0f);
    addResource(*map, 5, 0, VespeneGeyser, 1.0f);
    buildGraphs(*map);
    groupResources(*map);
    EXPECT_EQ(map->bases.size(), 2u);
}

TEST(GroupResources, TotalsCountEveryKindIntoMineralsOrGas) {
    auto map = makeOpenMap(10, 10);
    addResource(*map, 1, 1, MineralField, 100.0f);
    addResource(*map, 2, 1, RichMineralField, 50.0f);
    addResource(*map, 3, 1, VespeneGeyser, 200.0f);
    addResource(*map, 4, 1, RichVespeneGeyser, 300.0f);
    buildGraphs(*map);
    groupResources(*map);
    EXPECT_EQ(map->bases.size(), 1u);
    EXPECT_FLOAT_EQ(map->totalMinerals, 150.0f);
    EXPECT_FLOAT_EQ(map->totalGas, 500.0f);
}

TEST(GroupResources, MapWithoutResourcesHasNoBases) {
    auto map = makeOpenMap(5, 5);
    buildGraphs(*map);
    groupResources(*map);
    EXPECT_TRUE(map->bases.empty());
    EXPECT_EQ(map->totalMinerals, 0.0f);
    EXPECT_EQ(map->totalGas, 0.0f);
}

TEST(GroupResources, ResourceOnBlockedCellIsWarnedAndLeftOut) {
    auto map = makeOpenMap(10, 10);
    const Resource& blocked = addResource(*map, 4, 4, MineralField, 100.0f);
    addResource(*map, 6, 6, VespeneGeyser, 200.0f);
    blockCellOn(*map, 4, 4, {GroundThroughResources});
    buildGraphs(*map);
    testing::internal::CaptureStderr();
    groupResources(*map);
    const std::string errors = testing::internal::GetCapturedStderr();
    char expected[128];
    std::snprintf(expected, sizeof expected, "Warning: Resource at %f, %f is in an unpathable cell.\n",
                  static_cast<double>(blocked.x), static_cast<double>(blocked.y));
    EXPECT_EQ(errors, expected);
    EXPECT_TRUE(contains(errors, "Resource at 7.500000, 6.500000"));
    ASSERT_EQ(map->bases.size(), 1u);
    EXPECT_EQ(map->totalMinerals, 0.0f);
    EXPECT_FLOAT_EQ(map->totalGas, 200.0f);
}

TEST(GroupResourcesDeathTest, UnknownResourceKindIsFatal) {
    auto map = makeOpenMap(5, 5);
    addResource(*map, 1, 1, 7, 100.0f);
    buildGraphs(*map);
    EXPECT_EXIT(groupResources(*map), testing::ExitedWithCode(255),
                "A placed resource has an unknown type!");
}

TEST(FindBaseForResource, FirstResourceStartsABase) {
    auto map = makeOpenMap(5, 5);
    const Resource& resource = addResource(*map, 1, 1, MineralField, 1.0f);
    buildGraphs(*map);
    Base earlier;
    Base* chosen = &earlier;  // must be overwritten
    EXPECT_TRUE(findBaseForResource(*map, resource, chosen));
    EXPECT_EQ(chosen, nullptr);
}

struct EntryCase {
    const char* name;
    int px, py;            // the lone resource's cell
    bool blockBaseCell;    // blocked on Buildable only
    std::size_t expected;  // entry nodes on Buildable
};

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
        addResource(*map, c.px, c.py, MineralField, 1.0f);
        if (c.blockBaseCell) blockCellOn(*map, c.px, c.py, {Buildable});
        buildGraphs(*map);
        groupResources(*map);
        findBaseEntryNodes(*map);
        ASSERT_EQ(map->bases.size(), 1u);
        const Base& base = *map->bases[0];
        EXPECT_EQ(base.entryNodes[Buildable].size(), c.expected);
        ASSERT_EQ(base.entryNodes[Ground].size(), 1u);
        EXPECT_EQ(base.entryNodes[Ground][0].second, 0.0f);
    }
}

TEST(FindBaseEntryNodes, EntryOffsetsAreStraightDistancesFromTheBase) {
    auto map = makeOpenMap(25, 25);
    addResource(*map, 12, 12, MineralField, 1.0f);
    blockCellOn(*map, 12, 12, {Buildable});
    blockCellOn(*map, 13, 12, {Buildable});  // the east walk finds its node two cells out
    buildGraphs(*map);
    groupResources(*map);
    findBaseEntryNodes(*map);
    const auto& entries = map->bases[0]->entryNodes[Buildable];
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0].first->location.playableCellX, 14);  // east, listed first
    EXPECT_FLOAT_EQ(entries[0].second, 2.0f);
    EXPECT_EQ(entries[1].second, 1.4142135f);  // south-east
    EXPECT_EQ(entries[2].second, 1.0f);        // south
}

TEST(DistanceToBase, NearestEntryPlusItsOffset) {
    auto map = makeOpenMap(25, 25);
    addResource(*map, 12, 12, MineralField, 1.0f);
    blockCellOn(*map, 12, 12, {Buildable});
    buildGraphs(*map);
    groupResources(*map);
    findBaseEntryNodes(*map);
    const Base& base = *map->bases[0];
    PathNode* east = nodeAt(*map, cellCentre(17, 12), Buildable);
    PathNode* onBase = nodeAt(*map, cellCentre(12, 12), Ground);
    ASSERT_NE(east, nullptr);
    ASSERT_NE(onBase, nullptr);
    EXPECT_FLOAT_EQ(distanceToBase(*map, *east, base, Buildable), 5.0f);  // 4 walked + 1 offset
    EXPECT_EQ(distanceToBase(*map, *onBase, base, Ground), 0.0f);
}

TEST(FindBaseEntryNodes, BaseWalledInOnOneLayerOnlyLogs) {
    auto map = makeOpenMap(30, 30);
    addResource(*map, 12, 12, MineralField, 1.0f);
    for (int px = 2; px <= 22; ++px) {
        for (int py = 2; py <= 22; ++py) blockCellOn(*map, px, py, {TownHallBuildable});
    }
    buildGraphs(*map);
    groupResources(*map);
    testing::internal::CaptureStderr();
    findBaseEntryNodes(*map);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(
        contains(errors, "ERROR: Cannot find any pathable cells near base for path type 6.\n"));
    const Base& base = *map->bases[0];
    EXPECT_TRUE(base.entryNodes[TownHallBuildable].empty());
    EXPECT_EQ(base.entryNodes[Buildable].size(), 1u);
    PathNode* outside = nodeAt(*map, cellCentre(0, 0), TownHallBuildable);
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(distanceToBase(*map, *outside, base, TownHallBuildable), unreachedDistance);
}

}  // namespace
