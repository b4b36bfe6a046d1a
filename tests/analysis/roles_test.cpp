/*
 * Checks on small hand-built maps how start locations get their clock names, how each base's
 * influence is shared between start locations, which base becomes main, natural or third, and how
 * much room a main holds. The tests that walk the map block cells first, then build the graphs,
 * group resources into bases, find the bases' entry nodes and only then compute influence, because
 * each step reads what the earlier ones left on the map. The role tests with a table skip all that
 * and write influences straight into bare bases. Most tests run a table of cases, with a new map
 * for each case so that nothing carries over.
 */
#include "analysis/roles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/bases.h"
#include "analysis/chokes.h"
#include "analysis/clock_positions.h"
#include "hand_built_map.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Adds the start location at cell (0, 0) and then overwrites only its MapPoint part, so whatever
// else addStartLocation set stays. Taking map coordinates instead of a cell lets a test place it a
// fraction off an axis, as the -0.1 case just south of west needs.
StartLocation& addStartLocationAt(MapAnalysis& map, float x, float y) {
    StartLocation& location = addStartLocation(map, 0, 0);
    static_cast<MapPoint&>(location) = fromMapPosition(kHandBuiltFrame, x, y);
    return location;
}

// On a 21 x 21 playable area the centre is (11 + left, 11 + bottom).
constexpr float kCentreX = 11.0f + kHandBuiltLeft;
constexpr float kCentreY = 11.0f + kHandBuiltBottom;

struct ClockCase {
    const char* name;
    float dx, dy;  // from the centre
    const char* label;
    int number;
};

// With 3 o'clock due east and 12 due north, hours lie 30 degrees apart, so a diagonal falls
// exactly halfway between two of them: north-east at 45 degrees is between 2 (30) and 1 (60).
// Rounding of the bin limits decides those four cases, and a change in how the limits are summed
// can flip them without being wrong elsewhere.
TEST(AssignClockPositions, DirectionFromTheCentreNamesTheHour) {
    const std::vector<ClockCase> cases = {
        {"east", 6, 0, "3 o'clock", 3},
        {"north", 0, 6, "12 o'clock", 12},
        {"south", 0, -6, "6 o'clock", 6},
        {"west: the upper 9 o'clock bin", -6, 0, "9 o'clock", 9},
        {"just south of west: the lower 9 o'clock bin", -6, -0.1f, "9 o'clock", 9},
        // Accumulated in float, the 45-degree limit lies just above the angle ...
        {"north-east", 6, 6, "2 o'clock", 2},
        {"south-east", 6, -6, "5 o'clock", 5},
        // ... and the 135-degree limits equal it, so the strict test moves on a bin.
        {"north-west", -6, 6, "10 o'clock", 10},
        {"south-west", -6, -6, "7 o'clock", 7},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeOpenMap(21, 21);
        // One start location per map, since two that share an hour would lose their hour names, as
        // the next test shows.
        StartLocation& location = addStartLocationAt(*map, kCentreX + c.dx, kCentreY + c.dy);
        assignClockPositions(*map);
        EXPECT_EQ(location.label, c.label);
        EXPECT_EQ(location.clockNumber, c.number);
    }
}

// The labels run parallel to the offsets: labels[i] belongs to the i-th start location added.
struct CollisionCase {
    const char* name;
    std::vector<std::pair<float, float>> offsets;
    std::vector<std::string> labels;
};

// One shared hour takes the names from all start locations, not just from those that collide. In
// the last case (0, 6) is alone at 12 o'clock, yet it becomes "1" because (6, 0) and (7, 1), about
// 8 degrees apart, both fall at 3 o'clock.
TEST(AssignClockPositions, SharedHourNumbersAllInListOrder) {
    const std::vector<CollisionCase> cases = {
        {"distinct hours keep their names", {{6, 0}, {-6, 0}}, {"3 o'clock", "9 o'clock"}},
        {"the two 9 o'clock bins collide", {{6, 0}, {-6, 0.1f}, {-6, -0.1f}}, {"1", "2", "3"}},
        {"two at 3 o'clock", {{0, 6}, {6, 0}, {7, 1}}, {"1", "2", "3"}},
    };
    for (const CollisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeOpenMap(21, 21);
        for (const auto& [dx, dy] : c.offsets)
            addStartLocationAt(*map, kCentreX + dx, kCentreY + dy);
        assignClockPositions(*map);
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(map->startLocations[i]->label, c.labels[i]);
            // A label of one character is a plain number, while an hour name such as "3 o'clock"
            // is longer. Only numbered start locations must have a clockNumber equal to their
            // place in the list, counted from 1.
            if (c.labels[i].size() == 1) {
                EXPECT_EQ(map->startLocations[i]->clockNumber, static_cast<int>(i) + 1);
            }
        }
    }
}

struct InfluenceCase {
    const char* name;
    int firstStart, secondStart, base;  // columns on a one-row corridor
    int wall;                           // blocked column, or -1
    float firstShare;                   // influenceVs[first][second]
};

// A start location's share is the other's walk divided by the sum of both, in percent, so the
// nearer one gets more. With the base at column 11 the walks from 1 and 41 are 10 and 30, which
// gives 100 * 30 / 40 = 75. An unreached start location counts with F instead of dropping out,
// hence 30 / (48 + 30) in the last case.
TEST(ComputeInfluence, ShareIsTheOtherStartLocationsPartOfTheTwoWalks) {
    // 45 x 1 corridor: the fallback distance F is 46 + 2 vertices.
    const std::vector<InfluenceCase> cases = {
        {"10 against 30", 1, 41, 11, -1, 75.0f},
        {"equally far", 1, 41, 21, -1, 50.0f},
        {"base at the first start location", 11, 41, 11, -1, 100.0f},
        {"walled off from the first: F = 48 against 30", 1, 41, 11, 5, 100.0f * 30 / 78},
    };
    for (const InfluenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeOpenMap(45, 1);
        StartLocation& first = addStartLocation(*map, c.firstStart, 0);
        StartLocation& second = addStartLocation(*map, c.secondStart, 0);
        addResource(*map, c.base, 0, MineralField, kBaseAmount);
        // The wall has to stand before buildGraphs, or the graph would still lead through the
        // blocked column.
        if (c.wall >= 0) map->setAllLayersCell(c.wall, 0, 0);
        buildGraphs(*map);
        withOwnSearch(groupResources, *map);
        findBaseEntryNodes(*map);
        withOwnSearch(computeInfluence, *map);
        Base& base = *map->bases[0];
        EXPECT_NEAR(base.influenceVs[&first][&second], c.firstShare, 1e-4);
        // With a single opponent the mean over opponents is that one share, so influence equals
        // influenceVs and the two start locations add up to 100.
        EXPECT_NEAR(base.influence[&first], c.firstShare, 1e-4);
        EXPECT_NEAR(base.influence[&second], 100.0f - c.firstShare, 1e-4);
    }
}

// The walks to the base are 10 from a, 30 from b and 10 from c. So a has 75 against b and 50
// against c, mean 62.5, and c gets the same from 50 and 75. With three start locations the
// influences no longer add up to 100: b's is 25, and the sum is 150.
TEST(ComputeInfluence, MeanOverEveryOtherStartLocation) {
    auto map = makeOpenMap(45, 1);
    StartLocation& a = addStartLocation(*map, 1, 0);
    StartLocation& b = addStartLocation(*map, 41, 0);
    StartLocation& c = addStartLocation(*map, 21, 0);
    addResource(*map, 11, 0, MineralField, kBaseAmount);
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    findBaseEntryNodes(*map);
    withOwnSearch(computeInfluence, *map);
    Base& base = *map->bases[0];
    EXPECT_FLOAT_EQ(base.influenceVs[&a][&b], 75.0f);
    EXPECT_FLOAT_EQ(base.influenceVs[&a][&c], 50.0f);
    EXPECT_FLOAT_EQ(base.influence[&a], 62.5f);
    EXPECT_FLOAT_EQ(base.influence[&c], (50.0f + 75.0f) / 2.0f);
}

TEST(AssignRoles, LoneStartLocationGivesNoInfluenceAndNoRoles) {
    auto map = makeOpenMap(20, 3);
    StartLocation& only = addStartLocation(*map, 1, 1);
    addResource(*map, 5, 1, MineralField, kBaseAmount);
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    findBaseEntryNodes(*map);
    // Without a choke the space in main is not measured, which is why spaceInMain is expected to
    // be -1 below.
    only.mainChoke.reset();
    withOwnSearch(assignRoles, *map);
    const Base& base = *map->bases[0];
    // at() throws on a missing key, so this also demands that the zero is stored although there is
    // no opponent to average over.
    EXPECT_EQ(base.influence.at(&only), 0.0f);
    EXPECT_EQ(base.role, Unassigned);
    EXPECT_EQ(base.owner, nullptr);
    EXPECT_EQ(only.mainBase, nullptr);
    EXPECT_EQ(only.naturalBase, nullptr);
    EXPECT_EQ(only.thirdBase, nullptr);
    EXPECT_EQ(only.spaceInMain, -1);
}

TEST(AssignBaseRoles, BaseInAClosedPitGetsNoRoleWhileTheOthersKeepTheirs) {
    // A 45 x 9 field with a base beside each start location, and a third base in a
    // pit that no walk enters: unreached by both, it shares 50 : 50 with either.
    auto map = makeOpenMap(45, 9);
    StartLocation& west = addStartLocation(*map, 1, 1);
    StartLocation& east = addStartLocation(*map, 43, 1);
    addResource(*map, 3, 1, MineralField, kBaseAmount);
    addResource(*map, 41, 1, MineralField, kBaseAmount);
    addResource(*map, 22, 6, MineralField, kBaseAmount);
    // Only the rim of the 5 x 5 square is blocked. Cells 21-23 by 5-7 stay open around the
    // resource at (22, 6), so the pit's base stands on walkable ground that is merely cut off.
    for (int px = 20; px <= 24; ++px) {
        for (int py = 4; py <= 8; ++py) {
            if (px == 20 || px == 24 || py == 4 || py == 8) map->setAllLayersCell(px, py, 0);
        }
    }
    buildGraphs(*map);
    withOwnSearch(groupResources, *map);
    findBaseEntryNodes(*map);
    withOwnSearch(computeInfluence, *map);
    assignBaseRoles(*map);
    ASSERT_EQ(map->bases.size(), 3u);
    // The bases come out from west to east here, not in the order their resources were added, so
    // index 1 is the pit.
    Base& westBase = *map->bases[0];
    Base& pit = *map->bases[1];
    Base& eastBase = *map->bases[2];
    EXPECT_FALSE(pit.reachedOnGround);
    EXPECT_TRUE(westBase.reachedOnGround);
    // Both walks fall back to the same distance, hence the even split. Since 50 would pass the
    // minimum, influence alone cannot keep the pit out of the natural's place; the missing ground
    // walk has to.
    EXPECT_FLOAT_EQ(pit.influence[&west], 50.0f);  // above the minimum of 47
    EXPECT_EQ(pit.role, Unassigned);
    EXPECT_EQ(pit.owner, nullptr);
    EXPECT_EQ(westBase.role, Main);
    EXPECT_EQ(westBase.owner, &west);
    EXPECT_EQ(eastBase.role, Main);
    EXPECT_EQ(eastBase.owner, &east);
    // Each start location's share of the other's base is only about 5 percent (2 against 40
    // cells), far below the minimum, so nothing is left for a natural or third.
    for (const StartLocation* location : {&west, &east}) {
        EXPECT_EQ(location->naturalBase, nullptr);
        EXPECT_EQ(location->thirdBase, nullptr);
    }
}

struct RoleCase {
    const char* name;
    std::vector<float> influences;  // of each base for the one start location, in bases order
    int main, natural, third;       // base indices, -1 for none
    std::vector<BaseRole> roles;
};

// The last two cases check that a base outranked by a later one keeps nothing behind. With 90, 80,
// 70, 75 the fourth base takes third from the one at 70, which must end Unassigned and without
// owner. With 70, 80, 90, 95 the first base is the weakest of four and ends with no place at all.
TEST(AssignBaseRoles, PlacesGoByFallingInfluenceWithEarlierBasesWinningTies) {
    const std::vector<RoleCase> cases = {
        {"falling", {90, 80, 70}, 0, 1, 2, {Main, Natural, Third}},
        {"rising", {50, 60, 70}, 2, 1, 0, {Third, Natural, Main}},
        {"equal: the earlier keeps the better place", {60, 60}, 0, 1, -1, {Main, Natural}},
        {"one candidate leaves natural and third empty", {80}, 0, -1, -1, {Main}},
        {"below the minimum is ignored", {46.9f, 80}, 1, -1, -1, {Unassigned, Main}},
        {"a base pushed out of third loses its role and owner",
         {90, 80, 70, 75},
         0,
         1,
         3,
         {Main, Natural, Unassigned, Third}},
        {"pushed down twice, out of all three places",
         {70, 80, 90, 95},
         3,
         2,
         1,
         {Unassigned, Third, Natural, Main}},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeOpenMap(5, 5);
        StartLocation& location = addStartLocation(*map, 1, 1);
        for (float influence : c.influences) {
            map->bases.push_back(std::make_unique<Base>());
            map->bases.back()->influence[&location] = influence;
        }
        assignBaseRoles(*map);
        auto baseAt = [&](int index) { return index < 0 ? nullptr : map->bases[index].get(); };
        EXPECT_EQ(location.mainBase, baseAt(c.main));
        EXPECT_EQ(location.naturalBase, baseAt(c.natural));
        EXPECT_EQ(location.thirdBase, baseAt(c.third));
        // Only as many bases are checked as the case lists roles, so each case needs one role per
        // influence.
        for (std::size_t i = 0; i < c.roles.size(); ++i) {
            EXPECT_EQ(map->bases[i]->role, c.roles[i]) << "base " << i;
            EXPECT_EQ(map->bases[i]->owner, c.roles[i] == Unassigned ? nullptr : &location);
        }
    }
}

// The later start location in the list overwrites role and owner on a base both want. The first
// one's mainBase is not taken back, so a place pointer may name a base that belongs to someone
// else; code that needs the real holder has to read owner.
TEST(AssignBaseRoles, SharedBaseEndsWithTheLaterStartLocationsRole) {
    auto map = makeOpenMap(5, 5);
    StartLocation& first = addStartLocation(*map, 1, 1);
    StartLocation& second = addStartLocation(*map, 3, 3);
    map->bases.push_back(std::make_unique<Base>());
    map->bases.push_back(std::make_unique<Base>());
    Base& shared = *map->bases[0];
    Base& secondsMain = *map->bases[1];
    shared.influence = {{&first, 90.0f}, {&second, 60.0f}};
    secondsMain.influence = {{&first, 10.0f}, {&second, 95.0f}};
    assignBaseRoles(*map);
    EXPECT_EQ(first.mainBase, &shared);  // still points to it
    EXPECT_EQ(second.naturalBase, &shared);
    EXPECT_EQ(shared.owner, &second);
    EXPECT_EQ(shared.role, Natural);
}

TEST(AssignBaseRoles, SharedBasePushedOutOfTheLaterStartLocationsPlacesHasNoRole) {
    auto map = makeOpenMap(5, 5);
    StartLocation& first = addStartLocation(*map, 1, 1);
    StartLocation& second = addStartLocation(*map, 3, 3);
    for (int i = 0; i < 5; ++i) map->bases.push_back(std::make_unique<Base>());
    Base& shared = *map->bases[0];
    shared.influence = {{&first, 90.0f}, {&second, 60.0f}};
    for (int i = 1; i < 5; ++i) {
        // The second start location sees 61, 62, 63 and 64 here against 60 for the shared base.
        // Bases 4, 3 and 2 take its three places, while base 1 and the shared one get none. The
        // 10s keep the first start location from claiming any of these four.
        map->bases[i]->influence = {{&first, 10.0f}, {&second, 60.0f + static_cast<float>(i)}};
    }
    assignBaseRoles(*map);
    EXPECT_EQ(first.mainBase, &shared);  // the first start location's place still names it
    EXPECT_EQ(second.thirdBase, map->bases[2].get());
    // The first start location's claim does not come back once the second one has pushed the base
    // out.
    EXPECT_EQ(shared.owner, nullptr);
    EXPECT_EQ(shared.role, Unassigned);
    EXPECT_EQ(map->bases[1]->role, Unassigned);
    EXPECT_EQ(map->bases[4]->owner, &second);
}

// An expected -1 stands for no choke to measure from, while 0 means that the fill had no cell to
// start in.
struct SpaceCase {
    const char* name;
    std::optional<MapPoint> choke;
    bool blockStartCell;
    int expected;
};

TEST(MeasureSpaceInMain, CountsGroundCellsOutsideTheChokeDisk) {
    makeOpenMap(10, 10);  // the frame of the maps below, before their positions are made
    const std::vector<SpaceCase> cases = {
        // The far point of a path without a narrow place is no choke either
        // (FindMainChokes.OneCellRampIsTheChokeOfItsMain).
        {"no choke", std::nullopt, false, -1},
        {"choke far away: the whole area", fromMapPosition(kHandBuiltFrame, 500.0f, 500.0f), false,
         100},
        {"start location inside the disk", cellCentre(2, 2), false, 0},
        {"start cell blocked on Ground", fromMapPosition(kHandBuiltFrame, 500.0f, 500.0f), true, 0},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = makeOpenMap(10, 10);
        StartLocation& location = addStartLocation(*map, 1, 1);
        // Blocked on Ground alone: the fill has to go by that layer, whatever the others allow.
        if (c.blockStartCell) blockCellOn(*map, 1, 1, {Ground});
        location.mainChoke = c.choke;
        measureSpaceInMain(*map);
        EXPECT_EQ(location.spaceInMain, c.expected);
    }
}

TEST(MeasureSpaceInMain, OneCellRampStopsTheFillAtTheChokeDisk) {
    // Main: columns 0-14 of 16 rows; wall 15-18 with a ramp in row 8; lowground beyond.
    auto map = makeOpenMap(60, 16);
    for (int px = 15; px <= 18; ++px) {
        for (int py = 0; py < 16; ++py) {
            if (py != 8) map->setAllLayersCell(px, py, 0);
        }
    }
    StartLocation& inMain = addStartLocation(*map, 5, 8);
    addStartLocation(*map, 50, 8);
    buildGraphs(*map);
    withOwnSearch(findMainChokes, *map);
    ASSERT_TRUE(inMain.mainChoke);
    // Column 18 is the ramp's far end. The count below is worked out from this cell, so a choke
    // elsewhere has to stop the test here.
    ASSERT_EQ(inMain.mainChoke->playableCellX, 18);
    measureSpaceInMain(*map);
    // Every main cell at least 8 from the choke's cell centre; the ramp lies in the disk.
    int expected = 0;
    for (int px = 0; px <= 14; ++px) {
        for (int py = 0; py < 16; ++py) {
            // The limit itself counts as outside: in column 10, row 8 the squared distance is
            // exactly 64 and the cell is counted. In column 14 only rows 0, 1 and 15 remain, as 16
            // + 49 = 65 passes but 16 + 36 = 52 does not.
            if ((px - 18) * (px - 18) + (py - 8) * (py - 8) >= 64) ++expected;
        }
    }
    EXPECT_EQ(inMain.spaceInMain, expected);
    // Guards the expectation itself: the disk must really cut cells from the 240 of the main.
    EXPECT_LT(inMain.spaceInMain, 15 * 16);
}

}  // namespace
