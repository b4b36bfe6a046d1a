// The corner rule of the wall fills (corner_rule.h) on a map built for it: two rooms
// joined only by one diagonal step, whose two side cells belong to two 2 x 2 pieces
// touching at a corner. Each piece is terrain, a pair of mineral fields (a staggered
// mineral wall) or a wall building; the fills of the natural wall search and the main
// ramp wall's `closed` verdict must agree on whether the rooms are joined.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/hand_built_map.h"
#include "analysis/main_ramp.h"
#include "analysis/natural_wall.h"
#include "analysis/walls.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// 12 x 10. Piece A takes x 4-5, y 3-4; piece B x 6-7, y 5-6. Terrain runs below A and
// above B, so the west room (x 0-3, and x 4-5 from y 5) meets the east room (x 8-11,
// and x 6-7 up to y 4) only by the step from (5, 5) to (6, 4), between A's corner
// cell (5, 4) and B's (6, 5).
const std::vector<std::string> kTwoRooms = {
    "......##....",  // y 9
    "......##....",  //
    "......##....",  //
    "............",  // y 6: B
    "............",  // y 5: B
    "............",  // y 4: A
    "............",  // y 3: A
    "....##......",  //
    "....##......",  //
    "....##......",  // y 0
};

enum class Piece { Terrain, MineralFields, Building };

struct CornerCase {
    const char* name;
    Piece a, b;
    bool joined;  // whether the step between the two pieces' corners passes
};

const CornerCase kCases[] = {
    {"two wall buildings touching at a corner", Piece::Building, Piece::Building, true},
    {"staggered mineral fields", Piece::MineralFields, Piece::MineralFields, false},
    {"a wall building against mineral fields", Piece::Building, Piece::MineralFields, false},
    {"a wall building against a terrain corner", Piece::Building, Piece::Terrain, false},
    {"mineral fields against a terrain corner", Piece::MineralFields, Piece::Terrain, false},
    {"two terrain corners", Piece::Terrain, Piece::Terrain, false},
};

// Places the 2 x 2 piece whose upper-right cell is (px, py); a building is added to
// the wall, the others go onto the layers.
void place(MapAnalysis& map, Piece piece, int px, int py, std::vector<WallBuilding>& wall) {
    if (piece == Piece::Building) {
        wall.push_back(wallBuildingAt(map.frame, 2, px, py));
        return;
    }
    for (int y : {py - 1, py}) {
        if (piece == Piece::MineralFields) addResource(map, px, y, MineralField, 10.0f);
        for (int x : {px - 1, px}) {
            const std::vector<int> layers =
                piece == Piece::Terrain
                    ? std::vector<int>{0, 1, 2, 3, 4, 5, 6}
                    : std::vector<int>{Ground, CWalk, Buildable, TownHallBuildable};
            blockCellOn(map, x, y, layers);
        }
    }
}

TEST(WallCorners, BuildingCornersLeakWhileTerrainAndMineralCornersClose) {
    for (const CornerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MapAnalysis> map = makeOpenMap(12, 10);
        paintBlocked(*map, kTwoRooms);
        StartLocation& west = addStartLocation(*map, 1, 8);
        addStartLocation(*map, 10, 1);
        std::vector<WallBuilding> wall;
        place(*map, c.a, 5, 4, wall);
        place(*map, c.b, 7, 6, wall);
        buildGraphs(*map);

        std::vector<char> closed(static_cast<std::size_t>(12 * 10), 0);
        for (const WallBuilding& building : wall) {
            for (int cell : footprintCells(*map, building)) {
                ASSERT_GE(cell, 0);
                closed[static_cast<std::size_t>(cell)] = 1;
            }
        }
        EXPECT_EQ(reaches(*map, cellCentre(1, 8), cellCentre(10, 1), closed), c.joined);
        EXPECT_EQ(reachesOtherStart(*map, cellCentre(1, 8), west, closed), c.joined);
        MainRamp ramp;
        ramp.bottomCells = {static_cast<int>(map->cellIndex(10, 1))};
        EXPECT_EQ(reachesRampBottom(*map, west, ramp, wall), c.joined);
    }
}

}  // namespace
