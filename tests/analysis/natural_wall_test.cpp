// The natural wall on a map built for it: the natural's only way out is a corridor
// whose first stretch its mining lane runs along, so that the first lines across it
// lie in the lane; the wall stands beyond, and no building takes a lane cell. The
// ladder maps' walls keep out of the lanes without the rule; this map needs it.
#include "analysis/natural_wall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analysis/hand_built_map.h"
#include "analysis/walls.h"
#include "model/base.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Whether a cell's centre lies within the lane's half width of the segment from the
// town hall to the field: worked out here, not by the code under test.
bool inLane(const MapPoint& hall, const MapPoint& field, int px, int py) {
    const float x = px + 0.5f, y = py + 0.5f;
    const float ax = static_cast<float>(hall.playableCellX) + 0.5f;
    const float ay = static_cast<float>(hall.playableCellY) + 0.5f;
    const float bx = static_cast<float>(field.playableCellX) + 0.5f;
    const float by = static_cast<float>(field.playableCellY) + 0.5f;
    const float vx = bx - ax, vy = by - ay;
    float t = ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy);
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    const float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
    return dx * dx + dy * dy <= kMiningLaneHalfWidth * kMiningLaneHalfWidth;
}

// 44 x 24: the natural's room (x 0-17), a corridor three cells wide (y 10-12) to the
// other start location's room (x 38-43). A mineral field stands in the corridor at
// x 26-27, y 12, so the lane from the town hall to it covers the corridor's first ten
// columns.
std::vector<std::string> corridorRows() {
    std::vector<std::string> rows;
    for (int y = 23; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < 44; ++x) {
            const bool room = x <= 17 || x >= 38;
            const bool corridor = y >= 10 && y <= 12;
            row += room || corridor ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

// The corridor map with both start locations, and the natural's town hall at (10, 11)
// mining one field placed at (fieldX, fieldY) whose two cells (2 x 1) start at
// leftCell; graphs built.
struct CorridorNatural {
    std::unique_ptr<MapAnalysis> map;
    StartLocation* self = nullptr;
    Resource* field = nullptr;
    std::unique_ptr<Base> natural;
};

CorridorNatural corridorNatural(int fieldX, int fieldY, int leftCell) {
    CorridorNatural c;
    c.map = makeOpenMap(44, 24);
    paintBlocked(*c.map, corridorRows());
    c.self = &addStartLocation(*c.map, 2, 2);
    addStartLocation(*c.map, 42, 11);
    c.field = &addResource(*c.map, fieldX, fieldY, MineralField, kBaseAmount);
    for (int x : {leftCell, leftCell + 1})
        blockCellOn(*c.map, x, fieldY, {Ground, CWalk, Buildable, TownHallBuildable});
    c.natural = std::make_unique<Base>();
    c.natural->location = *c.field;
    c.natural->resourceList = {c.field};
    c.natural->townHall = cellCentre(10, 11);
    c.self->naturalBase = c.natural.get();
    buildGraphs(*c.map);
    return c;
}

TEST(NaturalWall, KeepsOutOfTheMiningLanesWhereTheShortestLinesLie) {
    CorridorNatural c = corridorNatural(26, 12, 26);
    MapAnalysis* map = c.map.get();
    StartLocation& self = *c.self;
    Base* natural = c.natural.get();
    Resource& field = *c.field;

    ASSERT_TRUE(inLane(*natural->townHall, field, 18, 11)) << "the corridor's first columns";
    const std::optional<Wall> found = findNaturalWall(*map, self);
    ASSERT_TRUE(found);
    const Wall& wall = *found;
    int farthest = 0;
    for (const WallBuilding& building : wall.buildings) {
        for (int cell : footprintCells(*map, building)) {
            const int px = cell % map->playableWidth, py = cell / map->playableWidth;
            EXPECT_FALSE(inLane(*natural->townHall, field, px, py))
                << "a building on lane cell " << px << ", " << py;
            farthest = std::max(farthest, px);
        }
    }
    EXPECT_GT(farthest, 27) << "the wall stands beyond the lane";
}

// The corridor closes with one 3 x 3 building: both searches find their wall, and say
// so; the three-building wall has no gap and only 3 x 3 footprints.
TEST(NaturalWall, BothSearchesGiveTheirVerdictOnTheCorridor) {
    CorridorNatural c = corridorNatural(3, 21, 2);
    MapAnalysis* map = c.map.get();
    StartLocation& self = *c.self;

    const NaturalWalls walls = findNaturalWalls(*map, self);
    EXPECT_TRUE(walls.gapWall);
    EXPECT_EQ(walls.gapSearch.verdict, WallVerdict::Found);
    EXPECT_EQ(walls.gapSearch.maxBuildings, kNaturalWallBuildings);
    EXPECT_GE(walls.gapSearch.coverings, 1);
    ASSERT_TRUE(walls.threeWall);
    EXPECT_EQ(walls.threeSearch.verdict, WallVerdict::Found);
    EXPECT_FALSE(walls.threeWall->gap);
    EXPECT_LE(walls.threeWall->buildings.size(), 3u);
    for (const WallBuilding& building : walls.threeWall->buildings) EXPECT_EQ(building.size, 3);

    self.naturalBase = nullptr;
    const NaturalWalls none = findNaturalWalls(*map, self);
    EXPECT_EQ(none.gapSearch.verdict, WallVerdict::NotSearched);
    EXPECT_EQ(none.threeSearch.verdict, WallVerdict::NotSearched);
}

}  // namespace
