// A main with a pocket: the main on high ground, an inner ramp down into a pocket
// that holds a base and is reached only through the main, and an outer ramp down to
// the lowground where the other start location stands. The main ramp is the outer
// one (the way players wall), the pocket's base is flagged, it is the natural when
// it lies nearest, and the main wall stands on the outer ramp and closes main and
// pocket together.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/main_ramp.h"
#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "analysis/walls.h"
#include "hand_built_map.h"
#include "job/analysis_passes.h"
#include "model/base.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// 64 x 40 cells at cliff level 1; the vertices x <= 20, y <= 20 at level 2, so the
// main is cells (0..19, 0..19) and the cells of column 20 and row 20 are the cliff,
// blocked but for the ramps. The outer ramp opens rows 8-11 of column 20 eastward,
// the inner one columns 6-9 of row 20 northward into the pocket (0..19, 21..39),
// which columns 20-21 wall off from the lowground. A ramp's cell and the two below
// it are not buildable, as the game's are.
constexpr int kWidth = 64;
constexpr int kHeight = 40;

std::vector<std::string> pocketRows() {
    std::vector<std::string> rows(kHeight, std::string(kWidth, '.'));
    auto at = [&](int px, int py) -> char& {
        return rows[static_cast<std::size_t>(kHeight - 1 - py)][static_cast<std::size_t>(px)];
    };
    for (int py = 0; py <= 20; ++py) {
        if (py < 8 || py > 11) at(20, py) = '#';
    }
    for (int px = 0; px <= 19; ++px) {
        if (px < 6 || px > 9) at(px, 20) = '#';
    }
    for (int py = 20; py < kHeight; ++py) at(20, py) = at(21, py) = '#';
    return rows;
}

std::unique_ptr<MapAnalysis> pocketMap(bool lowgroundBaseNearRamp) {
    auto map = makeOpenMap(kWidth, kHeight);
    paintBlocked(*map, pocketRows());
    for (int vy = 0; vy <= kHeight; ++vy) {
        for (int vx = 0; vx <= kWidth; ++vx) {
            map->cliffLevels[static_cast<std::size_t>(vx + vy * (kWidth + 1))] =
                vx <= 20 && vy <= 20 ? 2 : 1;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 8; j <= 11; ++j) blockCellOn(*map, 20 + i, j, {Buildable, TownHallBuildable});
        for (int j = 6; j <= 9; ++j) blockCellOn(*map, j, 20 + i, {Buildable, TownHallBuildable});
    }
    addStartLocation(*map, 14, 9);
    addStartLocation(*map, 58, 36);
    addResource(*map, 8, 4, MineralField, kBaseAmount);    // the main's base
    addResource(*map, 62, 36, MineralField, kBaseAmount);  // the other start location's
    addResource(*map, 10, 38, MineralField, kBaseAmount);  // the pocket's
    if (lowgroundBaseNearRamp) addResource(*map, 24, 6, MineralField, kBaseAmount);
    buildGraphs(*map);
    runAnalysisPasses(*map);
    return map;
}

const Base* baseNear(const MapAnalysis& map, int px, int py) {
    const MapPoint at = cellCentre(px, py);
    for (const auto& base : map.bases) {
        if (std::fabs(base->location.x - at.x) < 1.0f && std::fabs(base->location.y - at.y) < 1.0f)
            return base.get();
    }
    return nullptr;
}

bool walksTo(MapAnalysis& map, const StartLocation& start, int px, int py) {
    PathNode* source = nodeAt(map, start, Ground);
    PathNode* target = nodeAt(map, cellCentre(px, py), Ground);
    PathSearch search(map);  // the graph may have been rebuilt since the last walk
    return source && target && pathDistance(search, *source, *target, Ground) < unreachedDistance;
}

struct PocketCase {
    const char* name;
    bool lowgroundBaseNearRamp;  // a base just below the outer ramp, nearer than the pocket's
};

TEST(PocketMain, TheMainRampIsTheOuterOneAndItsWallClosesMainAndPocket) {
    const std::vector<PocketCase> cases = {
        {"the pocket's base is the nearest", false},
        {"a lowground base lies nearer", true},
    };
    for (const PocketCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = pocketMap(c.lowgroundBaseNearRamp);
        StartLocation& start = *map->startLocations[0];
        const Base* own = baseNear(*map, 8, 4);
        const Base* pocket = baseNear(*map, 10, 38);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(pocket, nullptr);

        const MapStructure& structure = map->structure;
        ASSERT_EQ(structure.ramps.size(), 2u);
        ASSERT_NE(start.mainRamp, 0);
        const Ramp& ramp = structure.ramps[static_cast<std::size_t>(start.mainRamp - 1)];
        EXPECT_GT(ramp.bottom.x, ramp.top.x) << "the main ramp leads east, not into the pocket";
        EXPECT_NEAR(ramp.top.y, cellCentre(0, 10).y, 1.5f);

        for (const auto& base : map->bases)
            EXPECT_EQ(base->pocketOf, base.get() == pocket ? &start : nullptr);
        EXPECT_EQ(start.mainBase, own);
        if (c.lowgroundBaseNearRamp) {
            EXPECT_EQ(start.naturalBase, baseNear(*map, 24, 6));
        } else {
            EXPECT_EQ(start.naturalBase, pocket);
        }

        // The main choke is at the same way out, the outer ramp's foot.
        ASSERT_TRUE(start.mainChoke);
        EXPECT_GE(start.mainChoke->x, cellCentre(19, 0).x);
        EXPECT_LE(start.mainChoke->x, cellCentre(25, 0).x);
        EXPECT_GE(start.mainChoke->y, cellCentre(0, 8).y);
        EXPECT_LE(start.mainChoke->y, cellCentre(0, 11).y);

        // The wall stands at the outer ramp's top, and with it standing the start
        // location still walks into the pocket but no longer to the lowground.
        ASSERT_TRUE(start.mainRampWall) << start.mainRampWallReason;
        EXPECT_TRUE(start.mainRampWallReason.empty());
        const Wall& wall = *start.mainRampWall;
        EXPECT_TRUE(wall.closed);
        for (const WallBuilding& building : wall.buildings) {
            EXPECT_LT(std::fabs(building.centre.x - ramp.top.x), 4.0f);
            EXPECT_LT(std::fabs(building.centre.y - ramp.top.y), 5.0f);
        }
        const MainRamp mainRamp = findMainRamp(*map, start);
        ASSERT_TRUE(mainRamp.found);
        EXPECT_TRUE(mainRamp.mainSide[map->cellIndex(10, 38)])
            << "the pocket is on the main's side";
        for (const WallBuilding& building : wall.buildings) {
            for (int cell : footprintCells(*map, building))
                map->setLayerCell(cell % kWidth, cell / kWidth, Ground, 0);
        }
        buildLayerGraph(*map, Ground);
        EXPECT_TRUE(walksTo(*map, start, 10, 30));
        EXPECT_FALSE(walksTo(*map, start, 30, 20));
    }
}

}  // namespace
