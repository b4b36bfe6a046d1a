/*
 * Checks the figures shown for pairs of bases: which bases are paired, the lines and titles
 * written for them, and the air, ground and cliff distances and routes measured between them. The
 * measuring tests block cells on chosen layers of a hand-built map, build the graphs and only then
 * measure, since routes run over the graph's nodes. A base on a blocked cell also needs its entry
 * nodes found after the graphs are built and before it is measured.
 */
#include "analysis/measuring.h"
#include "analysis/summary_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/bases.h"
#include "analysis/path_graph.h"
#include "analysis/shortest_paths.h"
#include "hand_built_map.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

TEST(BasePairsOf, EveryPairOfARoleInListOrder) {
    // Owns the bases while `published` and the pairs hold plain pointers to them, so it must live
    // until the last comparison.
    std::vector<std::unique_ptr<Base>> owned;
    const std::vector<BaseRole> roles = {Main, Natural, Main,       Third,
                                         Main, Natural, Unassigned, Main};
    std::vector<Base*> published;
    for (BaseRole role : roles) {
        owned.push_back(std::make_unique<Base>());
        owned.back()->role = role;
        published.push_back(owned.back().get());
    }
    Base* a = published[0];
    Base* b = published[2];
    Base* c = published[4];
    Base* d = published[7];
    const BasePairs pairs = basePairsOf(published);
    // The four mains, at positions 0, 2, 4 and 7, give six pairs, each with the earlier base
    // first; the two naturals give one. The third and the unassigned base appear in neither list.
    const std::vector<BasePair> expectedMains = {{a, b}, {a, c}, {a, d}, {b, c}, {b, d}, {c, d}};
    EXPECT_EQ(pairs.mains, expectedMains);
    EXPECT_EQ(pairs.naturals, (std::vector<BasePair>{{published[1], published[5]}}));
}

TEST(BasePairsOf, FewerThanTwoBasesOfARoleGiveNoPairs) {
    Base onlyMain;
    onlyMain.role = Main;
    const BasePairs one = basePairsOf(std::vector<Base*>{&onlyMain});
    EXPECT_TRUE(one.mains.empty());
    EXPECT_TRUE(one.naturals.empty());
    EXPECT_TRUE(basePairsOf(std::vector<Base*>{}).mains.empty());
}

struct LineCase {
    float distance;
    const char* air;
    const char* ground;
    const char* cliff;
};

TEST(PairLines, OneDecimalDistanceAndTravelTime) {
    const std::vector<LineCase> cases = {
        {10.0f, "Air: 10.0 (Overlord: 17.1s)", "Ground: 10.0 (Probe: 3.6s)",
         "Cliff: 10.0 (Reaper: 2.7s)"},
        {0.0f, "Air: 0.0 (Overlord: 0.0s)", "Ground: 0.0 (Probe: 0.0s)",
         "Cliff: 0.0 (Reaper: 0.0s)"},
        // Divided in float: in double the Overlord time would read 15358361.8s.
        {9000000.0f, "Air: 9000000.0 (Overlord: 15358361.0s)",
         "Ground: 9000000.0 (Probe: 3200000.0s)", "Cliff: 9000000.0 (Reaper: 2400000.0s)"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(airLine(c.distance), c.air);
        EXPECT_EQ(groundLine(c.distance), c.ground);
        EXPECT_EQ(cliffLine(c.distance), c.cliff);
    }
    // The expected values fix the speeds: 9000000 / 3200000 is 2.8125 cells a second for the
    // Probe, 7.5 / 2 is 3.75 for the Reaper, and the Overlord line divides by 0.586. Ten cells
    // thus take 3.6, 2.7 and 17.1 seconds after rounding.
    EXPECT_EQ(probeSeconds(9000000.0f), 3200000.0f);
    EXPECT_EQ(overlordSeconds(5.86f), 5.86f / 0.586f);
    EXPECT_EQ(reaperSeconds(7.5f), 2.0f);
}

TEST(PairTitle, NamesTheOwnersClockNumbers) {
    StartLocation five, eleven;
    five.clockNumber = 5;
    eleven.clockNumber = 11;
    Base first, second;
    first.owner = &five;
    second.owner = &eleven;
    EXPECT_EQ(pairTitle(first, second, Main), "main (5) to main (11)");
    EXPECT_EQ(pairTitle(first, second, Natural), "nat (5) to nat (11)");
}

TEST(CommandCentresInMain, WholeCentresPerTwentyFiveCells) {
    StartLocation location;
    // 60 / 25 is 2.4, and only the two whole centres count. A space of -1 must give 0, not a
    // negative number.
    location.spaceInMain = 60;
    EXPECT_EQ(commandCentresInMain(location), 2);
    location.spaceInMain = -1;
    EXPECT_EQ(commandCentresInMain(location), 0);
}

Base baseAt(int px, int py) {
    Base base;
    base.location = cellCentre(px, py);
    return base;
}

TEST(MeasurePair, AirGroundAndCliffAcrossAWallOnlyCliffWalkersCross) {
    auto map = makeOpenMap(20, 5);
    // The wall leaves row 4 open on the listed layers, so ground has a way round that is longer
    // than the straight 15 from x = 2 to x = 17. The cliff route crosses in a line and lists x =
    // 16 down to 2, 15 cells without the second base's own.
    for (int py = 0; py <= 3; ++py) blockCellOn(*map, 10, py, {0, 1, 4, 5, 6});
    buildGraphs(*map);
    const Base first = baseAt(2, 1);
    const Base second = baseAt(17, 1);
    const Measured figures = measureBases(*map, first, second);
    EXPECT_EQ(figures.distances.air, 15.0f);
    EXPECT_EQ(figures.distances.cliff, 15.0f);
    ASSERT_EQ(figures.routes.cliff.size(), 15u);
    EXPECT_EQ(figures.routes.cliff.front().playableCellX, 16);  // next to the second base
    EXPECT_EQ(figures.routes.cliff.back().playableCellX, 2);    // the first base itself
    EXPECT_GT(figures.distances.ground, figures.distances.air);
    EXPECT_LT(figures.distances.ground, unreachedDistance);
    ASSERT_FALSE(figures.routes.ground.empty());
    EXPECT_EQ(figures.routes.ground.back().playableCellX, 2);
}

TEST(MeasurePair, UnreachedAndBlockedBases) {
    auto map = makeOpenMap(20, 5);
    // All five rows are blocked this time, so the ground layer falls into two halves with no way
    // between them.
    for (int py = 0; py < 5; ++py) blockCellOn(*map, 10, py, {Ground});
    blockCellOn(*map, 2, 1, {CWalk});
    buildGraphs(*map);
    const Measured figures = measureBases(*map, baseAt(2, 1), baseAt(17, 1));
    EXPECT_EQ(figures.distances.ground, unreachedDistance);
    EXPECT_TRUE(figures.routes.ground.empty());
    EXPECT_EQ(groundLine(figures.distances.ground), "Ground: 9000000.0 (Probe: 3200000.0s)");
    // The first base's cell is blocked on CWalk and it has no entry node there.
    EXPECT_EQ(figures.distances.cliff, unreachedDistance);
    EXPECT_TRUE(figures.routes.cliff.empty());
}

// A base whose mean falls on one of its own mineral fields, as natural bases of
// curved mineral lines do: measured from its entry node nearest the location.
TEST(MeasurePair, BaseOnABlockedCellIsMeasuredFromItsNearestEntryNode) {
    auto map = makeOpenMap(20, 5);
    blockCellOn(*map, 2, 2, {Ground, CWalk});
    buildGraphs(*map);
    map->bases.push_back(std::make_unique<Base>());
    // The location is 0.4 east of the blocked cell's centre, which leaves the centre of (3, 2) 0.6
    // away and that of (1, 2) 1.4 away. Measuring thus starts at x = 3, and the way to x = 17 is
    // 14 long.
    map->bases.back()->location =
        fromMapPosition(kHandBuiltFrame, cellCentre(2, 2).x + 0.4f, cellCentre(2, 2).y);
    map->bases.push_back(std::make_unique<Base>(baseAt(17, 2)));
    // Needs both the graphs and the bases' locations, so it comes after them.
    findBaseEntryNodes(*map);
    const Base& blocked = *map->bases[0];
    for (int layer : {Ground, CWalk}) {
        PathNode* end = pairEndNode(*map, blocked, layer);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->location.playableCellX, 3) << "east is nearest the location";
        EXPECT_EQ(end->location.playableCellY, 2);
    }
    const Measured figures = measureBases(*map, blocked, *map->bases[1]);
    EXPECT_EQ(figures.distances.ground, 14.0f);
    EXPECT_EQ(figures.distances.cliff, 14.0f);
    ASSERT_EQ(figures.routes.ground.size(), 14u);
    EXPECT_EQ(figures.routes.ground.back().playableCellX, 3);
    // A base on an open cell is measured from the node of that cell itself.
    EXPECT_EQ(pairEndNode(*map, *map->bases[1], Ground), nodeAt(*map, cellCentre(17, 2), Ground));
}

}  // namespace

TEST(ResourceTotalsText, WholeTotalsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(resourceTotalsText(16500.7f, 5000.0f), "16500 M   5000 G   ");
    // The limit is the float nearest to 9e18, which still fits a signed 64-bit integer. Fractions
    // are cut off rather than rounded, as 16500.7 shows above, and a value that is not a number
    // reads as 0.
    EXPECT_EQ(resourceTotalsText(1.0e30f, -1.0e30f),
              "9000000202358128640 M   -9000000202358128640 G   ");
    EXPECT_EQ(resourceTotalsText(std::nanf(""), 0.0f), "0 M   0 G   ");
}
