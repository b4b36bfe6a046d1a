// The read-out of a cell and the measurement between two cells on a small map
// walled in two: what each line says where there is a way, where a cell is
// blocked, and where the wall leaves no way at all.
#include "drawing/cell_readout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/hand_built_map.h"
#include "analysis/path_queries.h"
#include "analysis/path_search.h"
#include "analysis/start_distances.h"
#include "drawing/map_overlays.h"
#include "drawing/measurement.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// 12 x 6 cells, a wall down column 6; a start location in each half.
struct WalledMap : ::testing::Test {
    void SetUp() override {
        map = makeOpenMap(12, 6);
        paintBlocked(*map, {"......#.....", "......#.....", "......#.....", "......#.....",
                            "......#.....", "......#....."});
        addStartLocation(*map, 1, 1).label = "7 o'clock";
        addStartLocation(*map, 10, 4).label = "1 o'clock";
        buildGraphs(*map);
        queries = std::make_unique<PathQueries>(*map);
        PathSearch search(*map);
        grids = startDistanceGrids(search);
    }
    std::unique_ptr<MapAnalysis> map;
    std::unique_ptr<PathQueries> queries;
    std::vector<StartDistanceGrid> grids;
};

TEST_F(WalledMap, TheCellsLinesNameItsPlaceLayersAndTheWalkFromEachStart) {
    // Playable cell (4, 1) is whole-map cell (7, 3): its centre is (7.5, 3.5).
    const std::vector<std::string> lines =
        cellReadoutLines(*map, grids, ViewState{}, MapCell{4, 1});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Cell (7.5, 3.5)   cliff level 1");
    EXPECT_EQ(lines[1], "Open on every layer");
    // Three cells east of the start on its row: 3.0 map units, 3 / 2.8125 s.
    EXPECT_EQ(lines[2], "From 7 o'clock: 3.0 (Probe: 1.1s)    From 1 o'clock: no ground path");

    const std::vector<std::string> wall = cellReadoutLines(*map, grids, ViewState{}, MapCell{6, 1});
    EXPECT_EQ(wall[1], "Blocked on every layer");
    // A cell a rock closes for walking, and one closed to building only.
    blockCellOn(*map, 2, 4, {Ground, CWalk, GroundThroughResources, Buildable, TownHallBuildable});
    EXPECT_EQ(cellReadoutLines(*map, grids, ViewState{}, MapCell{2, 4})[1],
              "Open on GroundNoDestructibles, CWalkNoDestructibles only");
    blockCellOn(*map, 3, 4, {Buildable, TownHallBuildable});
    EXPECT_EQ(cellReadoutLines(*map, grids, ViewState{}, MapCell{3, 4})[1],
              "Open on every layer but Buildable, TownHallBuildable");
    EXPECT_EQ(wall[2], "From 7 o'clock: no ground path    From 1 o'clock: no ground path");
}

// The structure is set by hand here: a region each side of the wall, one choke.
TEST_F(WalledMap, TheRegionAndTheMainChokesWidthComeFromTheMapsStructure) {
    EXPECT_EQ(cellReadoutLines(*map, grids, ViewState{}, MapCell{4, 1})[0],
              "Cell (7.5, 3.5)   cliff level 1")
        << "no region before the structure is found";
    map->structure.regionOfCell.assign(72, 0);
    for (int py = 0; py < 6; ++py) {
        for (int px = 0; px < 12; ++px) {
            if (px != 6) map->structure.regionOfCell[map->cellIndex(px, py)] = px < 6 ? 1 : 2;
        }
    }
    EXPECT_EQ(cellReadoutLines(*map, grids, ViewState{}, MapCell{4, 1})[0],
              "Cell (7.5, 3.5)   cliff level 1   region 1");

    StartLocation& west = *map->startLocations[0];
    west.mainRegion = 1;
    west.mainChoke = fromMapPosition(map->frame, 8.0f, 5.0f);
    map->startLocations[1]->mainChoke.reset();  // none located
    Choke near;
    near.centre = {9.0f, 5.5f};
    near.width = 3.25f;
    near.regions = {1, 2};
    Choke elsewhere = near;  // nearer, but not out of the west main's region
    elsewhere.centre = {8.5f, 5.0f};
    elsewhere.regions = {2, 3};
    Choke far = near;
    far.centre = {8.0f, 5.0f + kChokeMatchReach + 1.0f};
    map->structure.chokes = {elsewhere, far, near};
    const std::vector<MainChokeWidth> widths = mainChokeWidths(*map);
    ASSERT_EQ(widths.size(), 1u);
    EXPECT_EQ(widths[0].width, 3.25f);
    EXPECT_EQ(chokeWidthText(widths[0].width), "3.2");
    map->structure.chokes = {elsewhere, far};
    EXPECT_TRUE(mainChokeWidths(*map).empty());
}

TEST_F(WalledMap, TheHeatValueShowsOnlyWhileItsMapIsShown) {
    ViewState view;
    map->siegeMap.assign(72, 0.0f);
    map->siegeMap[map->cellIndex(4, 1)] = 6.0f;
    map->blinkMap.assign(72, 0.0f);
    EXPECT_LT(shownHeatValue(view, *map, MapCell{4, 1}), 0.0f) << "no heat map shown";
    view.heatMode = SiegeHeat;
    EXPECT_EQ(shownHeatValue(view, *map, MapCell{4, 1}), 6.0f);
    EXPECT_EQ(cellReadoutLines(*map, grids, view, MapCell{4, 1})[0],
              "Cell (7.5, 3.5)   cliff level 1   Siege 6");
    view.heatMode = BlinkHeat;
    EXPECT_EQ(shownHeatValue(view, *map, MapCell{4, 1}), 0.0f);
    map->blinkMap.clear();  // a map without its Blink map shows no value
    EXPECT_LT(shownHeatValue(view, *map, MapCell{4, 1}), 0.0f);
}

TEST_F(WalledMap, AMeasurementSaysWhyAWalkCannotBeMade) {
    struct Case {
        const char* name;
        MapCell a, b;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"along a row",
         {0, 2},
         {4, 2},
         {"A (3.5, 4.5) to B (7.5, 4.5)", "Air: 4.0 (Overlord: 6.8s)", "Ground: 4.0 (Probe: 1.4s)",
          "Cliff: 4.0 (Reaper: 1.1s)"}},
        {"across the wall",
         {0, 2},
         {10, 2},
         {"A (3.5, 4.5) to B (13.5, 4.5)", "Air: 10.0 (Overlord: 17.1s)", "Ground: no path",
          "Cliff: no path"}},
        {"onto the wall",
         {0, 2},
         {6, 2},
         {"A (3.5, 4.5) to B (9.5, 4.5)", "Air: 6.0 (Overlord: 10.2s)",
          "Ground: - (A or B is blocked)", "Cliff: - (A or B is blocked)"}},
    };
    for (const Case& c : cases) {
        const Measurement measured = measureBetween(*queries, c.a, c.b);
        EXPECT_EQ(measurementLines(measured), c.lines) << c.name;
    }
    const Measurement along = measureBetween(*queries, MapCell{0, 2}, MapCell{4, 2});
    EXPECT_FALSE(along.ground.path.empty());
    EXPECT_TRUE(measureBetween(*queries, MapCell{0, 2}, MapCell{10, 2}).ground.path.empty());
}

}  // namespace
