// Stamping footprints and block-pathing fills into the passability layers.
#include "loading/footprint_stamping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "config/configuration.h"
#include "model/map_analysis.h"
#include "model/map_point.h"
#include "support/analysis_fault.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

using Layers = std::array<int, 7>;

// A 20 x 12 playable area starting at whole-map cell (4, 2), open everywhere, with
// its own footprint table in place of the settings read at start-up.
struct StampTest : testing::Test {
    // Declared before map, whose initialiser uses it. Both share one Configuration, so a footprint
    // defined after the map was built is still found when stamping.
    std::shared_ptr<Configuration> settings = std::make_shared<Configuration>();
    MapAnalysis map{"", "Test", "Test.SC2Map", settings};
    // stampFootprints empties both of its lists, so one object serves case after case within a
    // test.
    PendingStamps pending;

    // The area covers whole-map cells x 4..23 and y 2..13. Each cell has seven layer values, 1
    // meaning open. Cliff levels stay empty here; the tests that need them fill them in.
    void SetUp() override {
        map.frame = MapFrame{4, 2};
        map.playableWidth = 20;
        map.playableHeight = 12;
        map.pathing.assign(20 * 12 * 7, 1);
    }

    // The offsets are a flat list of dx, dy pairs. footprintShapes owns each shape and the table
    // holds a plain pointer to it. The shape sits behind a unique_ptr, so the pointer stays good
    // when the vector grows.
    void define(const std::string& kind, const std::string& name,
                std::vector<std::int32_t> offsets) {
        settings->footprintShapes.push_back(std::make_unique<FootprintDef>());
        settings->footprintShapes.back()->coordinates = std::move(offsets);
        settings->footprints[kind][name] = settings->footprintShapes.back().get();
    }

    // Takes whole-map coordinates, as placed objects have them; the frame turns them into playable
    // ones. Position (10.5, 5.5) gives playable cell (6, 3).
    StampRequest request(const std::string& kind, const std::string& name, float x, float y,
                         float rotation = 0.0f) const {
        return {fromMapPosition(map.frame, x, y), rotation, kind, name};
    }

    // Layers of a whole-map cell.
    Layers layersAt(int cellX, int cellY) const {
        Layers layers{};
        for (int layer = 0; layer < 7; ++layer) {
            layers[layer] = map.isOpenCell(cellX - map.frame.left, cellY - map.frame.bottom, layer);
        }
        return layers;
    }

    // Counts within the playable area only, so a layer closed everywhere gives 20 * 12 = 240.
    int closedCells(int layer) const {
        int count = 0;
        for (int py = 0; py < map.playableHeight; ++py) {
            for (int px = 0; px < map.playableWidth; ++px) count += !map.isOpenCell(px, py, layer);
        }
        return count;
    }
};

const Layers kOpen{1, 1, 1, 1, 1, 1, 1};

// The values stand in layer order. A destructible leaves four layers open and is the one kind here
// that also records its cells; a resource leaves only layer 4 open.
TEST_F(StampTest, EachKindClearsItsLayers) {
    struct Case {
        const char* kind;
        Layers layers;
        std::size_t destructibleCells;
    };
    const std::vector<Case> cases{
        {"doodad", {0, 0, 0, 0, 0, 0, 0}, 0},      {"unit", {0, 0, 0, 0, 0, 0, 0}, 0},
        {"destruct", {1, 0, 1, 0, 0, 1, 1}, 1},    {"resource", {0, 0, 0, 0, 1, 0, 0}, 0},
        {"nobuildmain", {1, 1, 1, 1, 1, 1, 0}, 0}, {"nobuild", {1, 1, 1, 1, 1, 0, 0}, 0},
        {"losb", {1, 1, 1, 1, 1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Closed cells and recorded destructibles outlast a stamp, so both are reset, or a case
        // would see what the one before it left.
        map.pathing.assign(map.pathing.size(), 1);
        map.destructibleCells.clear();
        define(c.kind, "Thing", {0, 0});
        stamp(map, request(c.kind, "Thing", 10.5f, 5.5f));
        EXPECT_EQ(layersAt(10, 5), c.layers);
        EXPECT_EQ(layersAt(11, 5), kOpen);
        ASSERT_EQ(map.destructibleCells.size(), c.destructibleCells);
        if (c.destructibleCells) {
            EXPECT_EQ(map.destructibleCells[0].cellX, 10);
            EXPECT_EQ(map.destructibleCells[0].playableCellY, 3);
        }
    }
}

TEST_F(StampTest, AResourceOpensGroundThroughResourcesOnACellThePaintClosed) {
    // With every layer closed first, the expected 1 on layer 4 can come only from the stamp
    // writing it. On an open cell, a stamp that merely left that layer alone would look the same.
    map.setAllLayersCell(10 - map.frame.left, 5 - map.frame.bottom, 0);
    define("resource", "Field", {0, 0});
    stamp(map, request("resource", "Field", 10.5f, 5.5f));
    EXPECT_EQ(layersAt(10, 5), (Layers{0, 0, 0, 0, 1, 0, 0}));
}

// The cell is the floor of position + 0.25 + offset. From 10.0 with dx -1 that is 9.25, so cell 9;
// from 10.75 with dx 0 it is exactly 11.0, so cell 11 already.
TEST_F(StampTest, QuarterCellDecidesTheCellOfAnOffset) {
    struct Case {
        float x;
        std::int32_t dx;
        int cellX;
    };
    const std::vector<Case> cases{
        {10.0f, -1, 9},                    // 9.25
        {10.9f, -1, 10},                   // 10.15
        {10.0f, 0, 10},  {10.75f, 0, 11},  // 11.0
        {10.5f, 1, 11},
    };
    define("unit", "Post", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " dx " << c.dx);
        map.pathing.assign(map.pathing.size(), 1);
        // Changes the shape registered above in place. The table points to the same object, so the
        // next stamp sees the new offset without another define.
        settings->footprintShapes.back()->coordinates = {c.dx, 0};
        stamp(map, request("unit", "Post", c.x, 5.5f));
        EXPECT_EQ(closedCells(Ground), 1);
        EXPECT_EQ(layersAt(c.cellX, 5)[Ground], 0);
    }
}

// A doodad's footprint an even number of cells across stands about the vertex nearest
// the doodad on that axis; an odd one, and every other kind, keeps the quarter cell.
TEST_F(StampTest, EvenDoodadFootprintsStandAboutTheNearestVertex) {
    // Clump and Pillar have the same eight cells, two across and four up, so only their kind can
    // make them land differently. Stalk is one across and three up, odd on both axes.
    define("doodad", "Clump", {-1, -2, 0, -2, -1, -1, 0, -1, -1, 0, 0, 0, -1, 1, 0, 1});
    define("doodad", "Stalk", {0, -1, 0, 0, 0, 1});
    define("unit", "Pillar", {-1, -2, 0, -2, -1, -1, 0, -1, -1, 0, 0, 0, -1, 1, 0, 1});
    struct Case {
        const char* kind;
        const char* name;
        float x, y;
        int left, bottom;  // lowest whole-map cell taken
        int cells;
    };
    // Traced for Clump at (10.6, 6.6): the nearest vertex is (11, 7), and the lowest offsets -1
    // and -2 give cell (10, 5). Pillar at the same place uses the quarter cell: 10.6 + 0.25 - 1 =
    // 9.85 and 6.6 + 0.25 - 2 = 4.85, so cell (9, 4).
    const std::vector<Case> cases{
        {"doodad", "Clump", 10.6f, 6.6f, 10, 5, 8},  // vertex (11, 7); the quarter cell: (9, 4)
        {"doodad", "Clump", 10.4f, 6.4f, 9, 4, 8},   // vertex (10, 6), as the quarter cell
        {"doodad", "Stalk", 10.6f, 6.6f, 10, 5, 3},  // odd both ways: the quarter cell
        {"unit", "Pillar", 10.6f, 6.6f, 9, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.x << ", " << c.y);
        map.pathing.assign(map.pathing.size(), 1);
        // No rotated variant is defined for these names, so a facing of 137 degrees must leave the
        // shape as it is.
        stamp(map, request(c.kind, c.name, c.x, c.y, 137.0f));
        // The count, the closed corner and the open cells left of it and below it together fix
        // where the footprint stands, not just its size.
        EXPECT_EQ(closedCells(Ground), c.cells);
        EXPECT_EQ(layersAt(c.left, c.bottom)[Ground], 0);
        EXPECT_EQ(layersAt(c.left - 1, c.bottom)[Ground], 1);
        EXPECT_EQ(layersAt(c.left, c.bottom - 1)[Ground], 1);
    }
}

// The three variants differ only in dx, so the recorded cell tells which one was chosen: 10 for
// the plain one, 11 for rot90cw and 12 for rot180cw. A facing of 270 picks the 90 degree clockwise
// variant. Facings 90 and 315.5 have no variant defined here and fall back to the plain shape.
TEST_F(StampTest, RotatedVariantsAreChosenByFacing) {
    define("destruct", "Band", {0, 0});
    define("destruct", "Band__rot90cw", {1, 0});
    define("destruct", "Band__rot180cw", {2, 0});
    struct Case {
        float facing;
        int cellX;
    };
    const std::vector<Case> cases{
        {270.0f, 11}, {180.0f, 12}, {90.0f, 10}, {0.0f, 10}, {315.5f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        // Each stamp appends to this list. The pathing may stay closed from earlier cases, because
        // only the recorded cells are read.
        map.destructibleCells.clear();
        stamp(map, request("destruct", "Band", 10.5f, 5.5f, c.facing));
        ASSERT_EQ(map.destructibleCells.size(), 1u);
        EXPECT_EQ(map.destructibleCells[0].cellX, c.cellX);
    }
}

TEST_F(StampTest, CellsOutsideThePlayableAreaAreSkipped) {
    define("destruct", "Wide", {-2, 0, -1, 0, 0, 0, 0, 1});
    // The fourth offset, (0, 1), falls on row 12, just above the area. Skipping goes cell by cell:
    // the two cells that fit are still closed and recorded.
    stamp(map, request("destruct", "Wide", 5.0f, 13.0f));  // playable cells -1, 0 and 1 of row 11
    ASSERT_EQ(map.destructibleCells.size(), 2u);
    EXPECT_EQ(map.destructibleCells[0].playableCellX, 0);
    EXPECT_EQ(map.destructibleCells[1].playableCellX, 1);
    EXPECT_EQ(closedCells(Ground), 2);
}

// Kind and name are looked up together. MineralField exists as a resource only, so asking for it
// as a unit finds nothing, and that is no fault.
TEST_F(StampTest, MissingFootprintStampsNothing) {
    define("resource", "MineralField", {0, 0});
    stamp(map, request("unit", "MineralField", 10.5f, 5.5f));
    stamp(map, request("resource", "Unknown", 10.5f, 5.5f));
    for (int layer = 0; layer < 7; ++layer) EXPECT_EQ(closedCells(layer), 0);
}

// The rocks take cells x 9..10 and x 10..11, both on y 5..6, and share the column at x 10. That
// makes 8 records but only 6 closed cells. The records are not merged, so code that reads them
// must expect the same cell more than once.
TEST_F(StampTest, OverlappingDestructiblesAreRecordedTwice) {
    define("destruct", "Rock2x2", {-1, -1, 0, -1, -1, 0, 0, 0});
    pending.stamps.push_back(request("destruct", "Rock2x2", 10.0f, 6.0f));
    pending.stamps.push_back(request("destruct", "Rock2x2", 11.0f, 6.0f));
    stampFootprints(map, pending);
    EXPECT_EQ(map.destructibleCells.size(), 8u);
    int sharedCell = 0;
    for (const MapPoint& cell : map.destructibleCells)
        sharedCell += cell.cellX == 10 && cell.cellY == 5;
    EXPECT_EQ(sharedCell, 2);
    EXPECT_EQ(closedCells(Ground), 6);
    EXPECT_TRUE(pending.stamps.empty());
}

// Layer 0 closed along a ring of whole-map cells x 8..14, y 4..9 (a valley inside).
void closeRing(MapAnalysis& map) {
    // The ring is 7 cells wide and 6 high: 2 * 7 + 2 * 4 = 22 closed cells around a valley of 5 *
    // 4 = 20.
    for (int x = 8; x <= 14; ++x) {
        for (int y = 4; y <= 9; ++y) {
            const bool edge = x == 8 || x == 14 || y == 4 || y == 9;
            if (edge)
                map.setLayerCell(x - map.frame.left, y - map.frame.bottom, GroundNoDestructibles,
                                 0);
        }
    }
}

TEST_F(StampTest, BlockPathingFillsTheRegionOfItsSeed) {
    struct Case {
        const char* label;
        float x, y;
        int closedOnEveryLayer;
    };
    const int valley = 5 * 4;
    const int ring = 2 * 7 + 2 * 4;
    // The ground outside the valley is 240 - 20 - 22 = 198 cells. A seed at x 2.5 is moved to the
    // first playable column, whole-map x 4, which lies outside the ring. A seed on the ring has no
    // open region of its own, so nothing closes.
    const std::vector<Case> cases{
        {"seed in the valley", 11.5f, 6.5f, valley},
        {"seed outside the valley", 4.5f, 2.5f, 20 * 12 - valley - ring},
        {"seed on the ring", 8.5f, 6.5f, 0},
        // As the game does: from the nearest playable cell, here outside the valley.
        {"seed left of the playable area", 2.5f, 6.5f, 20 * 12 - valley - ring},
        {"seed above the playable area", 10.5f, 14.5f, 20 * 12 - valley - ring},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        map.pathing.assign(map.pathing.size(), 1);
        closeRing(map);
        pending.blockPathingPoints.push_back(fromMapPosition(map.frame, c.x, c.y));
        stampFootprints(map, pending);
        EXPECT_TRUE(pending.blockPathingPoints.empty());
        EXPECT_EQ(closedCells(TownHallBuildable), c.closedOnEveryLayer);
        EXPECT_EQ(closedCells(CWalk), c.closedOnEveryLayer);
        // A fill spreads over cells open on layer 0 but closes every layer of the cells it
        // reaches. Layer 0 therefore also counts the ring, which the other layers leave open.
        EXPECT_EQ(closedCells(GroundNoDestructibles), c.closedOnEveryLayer + ring);
        EXPECT_EQ(layersAt(8, 6)[Ground], 1) << "the ring is closed on layer 0 only";
    }
}

// Layer 0 closed along the border of the whole-map cells x0..x1, y0..y1.
void closeBorder(MapAnalysis& map, int x0, int y0, int x1, int y1) {
    // Coordinates are inclusive. The random test passes rectangles that reach beyond the playable
    // area, so setLayerCell has to accept cells outside it.
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
            if (edge)
                map.setLayerCell(x - map.frame.left, y - map.frame.bottom, GroundNoDestructibles,
                                 0);
        }
    }
}

// Cliff level 1 everywhere but a level-2 ridge, whole-map vertices x 8..16, y 6..8, and a
// level-2 knoll, vertices x 17..20, y 9..11, that meets the ridge only at a corner. The
// cliff has closed both borders on layer 0 and split the ridge's crest at x 11: three
// pockets, of 6 (x 8..10), 8 (x 12..15) and 6 cells (the knoll), walled off from the
// level-1 ground around them.
void raiseRidgeAndKnoll(MapAnalysis& map) {
    // Cliff levels belong to the corners of cells, so there is one more vertex than cells each
    // way: 21 x 13 for this area.
    map.playableVertexCountX = map.playableWidth + 1;
    map.playableVertexCountY = map.playableHeight + 1;
    map.cliffLevels.assign(
        static_cast<std::size_t>(map.playableVertexCountX * map.playableVertexCountY), 1);
    // Takes whole-map vertices, both ends included, and shifts them by the frame to index the
    // playable grid.
    const auto raise = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                map.cliffLevels[static_cast<std::size_t>(
                    x - map.frame.left + (y - map.frame.bottom) * map.playableVertexCountX)] = 2;
            }
        }
    };
    raise(8, 6, 16, 8);
    raise(17, 9, 20, 11);
    // A cell has its corners at x, x + 1 and y, y + 1, so the cells touching ridge vertices x
    // 8..16, y 6..8 are x 7..16, y 5..8. The border is the outer ring of these. Inside it lie 8 *
    // 2 = 16 cells, and the wall at x 11 leaves 6 and 8. The two borders share cell (16, 8).
    closeBorder(map, 7, 5, 16, 8);
    closeBorder(map, 16, 8, 20, 11);
    for (int y = 6; y <= 7; ++y)
        map.setLayerCell(11 - map.frame.left, y - map.frame.bottom, GroundNoDestructibles, 0);
}

TEST_F(StampTest, BlockPathingClosesThePocketsOfItsCliffLevel) {
    struct Case {
        const char* label;
        float x, y;
        std::vector<std::pair<int, int>> opened;  // whole-map cells reopened on layer 0 first
        int closedOnEveryLayer;
    };
    // Outside the borders (24 and 14 cells, one shared), the crest's 2 and the pockets.
    const int level1Ground = 20 * 12 - (24 + 14 - 1) - 2 - (6 + 8 + 6);
    // The first seed lies in closed cell (11, 6), so it has no region of its own. Its nearest
    // vertex, (12, 7), is on level 2, and that level reaches the knoll over the diagonal from (16,
    // 8) to (17, 9), so all 20 pocket cells close. With (7, 6) reopened, the 6-cell pocket becomes
    // part of the level-1 ground and stays open. The level-1 ground comes to 240 - 37 - 2 - 20 =
    // 181 cells.
    const std::vector<Case> cases{
        {"seed on the cliff that split the crest", 11.5f, 6.5f, {}, 6 + 8 + 6},
        {"seed on the ridge's border", 9.5f, 8.2f, {}, 6 + 8 + 6},
        {"a pocket joined to the level-1 ground is not one", 11.5f, 6.5f, {{7, 6}}, 8 + 6},
        {"seed on open level-1 ground: its own ground only", 5.5f, 3.5f, {}, level1Ground},
        {"seed in a pocket: the others of the level too", 13.5f, 6.5f, {}, 6 + 8 + 6},
        // Level 1 holds only the ground around, the map's largest region: it stays.
        {"seed on the border at level 1", 7.2f, 5.2f, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The order matters: pathing is opened first, then the helper closes the borders and the
        // wall on layer 0, and only then are the cells of the case reopened.
        map.pathing.assign(map.pathing.size(), 1);
        raiseRidgeAndKnoll(map);
        for (const auto& [x, y] : c.opened) {
            map.setLayerCell(x - map.frame.left, y - map.frame.bottom, GroundNoDestructibles, 1);
        }
        pending.blockPathingPoints.push_back(fromMapPosition(map.frame, c.x, c.y));
        stampFootprints(map, pending);
        // The borders and the wall are closed on layer 0 only, so this layer counts just what the
        // fill closed.
        EXPECT_EQ(closedCells(CWalk), c.closedOnEveryLayer);
    }
}

// The fill rule read plainly, a whole-map pass per seed, as the labelled fills must
// answer it: the seed cell's region, then every open region lying wholly on the cliff
// part of the seed's vertex, unless it is the largest open region.
using Cell = std::pair<int, int>;
using CellList = std::vector<Cell>;

// The cells (or vertices) joined to start, through 4 neighbours or, with diagonals, 8.
template <typename Joins>
CellList plainComponent(std::pair<int, int> start, int width, int height, bool diagonals,
                        Joins joins, std::vector<std::uint8_t>& seen) {
    // The list is both the result and the queue: cells added at the end are visited later by
    // index, which stays valid when the vector grows. A cell is marked as it is added, so it
    // appears once. The start itself is taken without asking joins.
    CellList found{start};
    seen[static_cast<std::size_t>(start.first + start.second * width)] = 1;
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!diagonals && dx != 0 && dy != 0) continue;
                const int x = found[i].first + dx;
                const int y = found[i].second + dy;
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const auto at = static_cast<std::size_t>(x + y * width);
                if (seen[at] || !joins(found[i], {x, y})) continue;
                seen[at] = 1;
                found.emplace_back(x, y);
            }
        }
    }
    return found;
}

// Works in two steps on the map itself: it closes the seed's own region, then the pockets on the
// seed's cliff part. Both steps read layer 0 as it stands at that moment, so earlier seeds affect
// later ones.
void plainFill(MapAnalysis& map, const MapPoint& seed) {
    const int width = map.playableWidth;
    const int height = map.playableHeight;
    // Splits the cells open on layer 0 into regions joined by their edges; cells touching at a
    // corner stay apart. It is called again after the first step because that step closes cells.
    const auto openRegions = [&] {
        std::vector<std::uint8_t> seen(static_cast<std::size_t>(width * height), 0);
        std::vector<CellList> regions;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (seen[static_cast<std::size_t>(x + y * width)] ||
                    !map.isOpenCell(x, y, GroundNoDestructibles)) {
                    continue;
                }
                const auto open = [&](Cell, Cell to) {
                    return map.isOpenCell(to.first, to.second, GroundNoDestructibles);
                };
                regions.push_back(plainComponent({x, y}, width, height, false, open, seen));
            }
        }
        return regions;
    };
    const int px = std::clamp(seed.playableCellX, 0, width - 1);
    const int py = std::clamp(seed.playableCellY, 0, height - 1);
    // A seed cell that is closed on layer 0 belongs to no region, so this step closes nothing and
    // only the cliff rule below can act.
    for (const CellList& region : openRegions()) {
        if (std::find(region.begin(), region.end(), std::make_pair(px, py)) == region.end())
            continue;
        for (const auto& [x, y] : region) map.setAllLayersCell(x, y, 0);
    }
    // The vertex comes from rounding the unclamped position, not from the clamped cell: x 9.5
    // gives vertex 10 in whole-map terms, 6 within the area. It is then clamped by itself to the
    // vertex grid.
    const int countX = map.playableVertexCountX;
    const int vx =
        std::clamp(static_cast<int>(std::floor(seed.x + 0.5f)) - map.frame.left, 0, countX - 1);
    const int vy = std::clamp(static_cast<int>(std::floor(seed.y + 0.5f)) - map.frame.bottom, 0,
                              map.playableVertexCountY - 1);
    std::vector<std::uint8_t> part(map.cliffLevels.size(), 0);
    const auto sameLevel = [&](Cell from, Cell to) {
        return map.cliffLevels[static_cast<std::size_t>(from.first + from.second * countX)] ==
               map.cliffLevels[static_cast<std::size_t>(to.first + to.second * countX)];
    };
    // The returned list is not needed; the marks left in part are the result. Diagonal steps count
    // here, unlike for regions, so areas of one level that meet at a corner are one part.
    plainComponent({vx, vy}, countX, map.playableVertexCountY, true, sameLevel, part);
    // A cell lies on the part only if all four of its corners do. The reads to the right and above
    // stay in range because the vertex grid is one larger than the cell grid each way.
    const auto onPart = [&](std::pair<int, int> cell) {
        const auto v = static_cast<std::size_t>(cell.first + cell.second * countX);
        const auto up = static_cast<std::size_t>(countX);
        return part[v] && part[v + 1] && part[v + up] && part[v + up + 1];
    };
    // Taken after the seed's region has closed, so the largest region is the largest of those
    // still open.
    const std::vector<CellList> regions = openRegions();
    std::size_t largest = 0;
    for (const CellList& region : regions) largest = std::max(largest, region.size());
    for (const CellList& region : regions) {
        // The comparison is strict, so when several regions tie for the largest, none of them is
        // closed.
        if (region.size() < largest && std::all_of(region.begin(), region.end(), onPart)) {
            for (const auto& [x, y] : region) map.setAllLayersCell(x, y, 0);
        }
    }
}

// Random ridges, pits and walls on the 20 x 12 area, several seeds each, one of them
// often beyond the area: the fills close what the plain rule closes, seed after seed.
TEST_F(StampTest, BlockPathingFillsCloseWhatThePlainRuleCloses) {
    // The fixed seed repeats the same trials on every run, so the trial number in a failure
    // message is enough to find it again.
    std::mt19937 random(7);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    map.playableVertexCountX = map.playableWidth + 1;
    map.playableVertexCountY = map.playableHeight + 1;
    for (int trial = 0; trial < 1000; ++trial) {
        SCOPED_TRACE(trial);
        map.pathing.assign(map.pathing.size(), 1);
        map.cliffLevels.assign(static_cast<std::size_t>(21 * 13), 1);
        for (int feature = below(8); feature > 0; --feature) {
            // These are playable vertices from 0. A feature may run over the edge, and the loops
            // below cut it off at vertices 20 and 12. Level 1 equals the base, so about a third of
            // the features are walls without a cliff.
            const int x0 = below(20), y0 = below(12), x1 = x0 + below(6), y1 = y0 + below(5);
            const auto level = static_cast<std::uint8_t>(below(3));
            for (int y = y0; y <= std::min(y1, 12); ++y) {
                for (int x = x0; x <= std::min(x1, 20); ++x) {
                    map.cliffLevels[static_cast<std::size_t>(x + y * 21)] = level;
                }
            }
            // A wall around the feature, or around some other place, or none.
            const int shift = below(3) == 0 ? below(5) - 2 : 0;
            // Three features in four get a wall. It can be shifted by up to two cells either way,
            // which leaves gaps between wall and cliff. closeBorder wants whole-map cells, so the
            // frame is added back.
            if (below(4) != 0) {
                closeBorder(map, x0 + shift + map.frame.left, y0 + map.frame.bottom,
                            x1 + shift + map.frame.left, y1 + map.frame.bottom);
            }
        }
        for (int hole = below(40); hole > 0; --hole) {
            map.setLayerCell(below(20), below(12), GroundNoDestructibles, 0);
        }
        // The copy is taken once the terrain is finished and before any seed is used, so both maps
        // start out equal and can differ only by how the fills work.
        MapAnalysis plain{"", "Test", "Test.SC2Map", settings};
        plain.frame = map.frame;
        plain.playableWidth = map.playableWidth;
        plain.playableHeight = map.playableHeight;
        plain.playableVertexCountX = map.playableVertexCountX;
        plain.playableVertexCountY = map.playableVertexCountY;
        plain.pathing = map.pathing;
        plain.cliffLevels = map.cliffLevels;
        // One to eight seeds, with x from 1.0 to 26.9 and y from 0.0 to 15.9, while the area spans
        // 4 to 24 and 2 to 14. The plain map is filled at once for each seed, but the map under
        // test gets them all together, so stampFootprints must also work through them in the order
        // they were added.
        for (int seed = 1 + below(8); seed > 0; --seed) {
            const float x =
                static_cast<float>(below(26)) + 1.0f + 0.1f * static_cast<float>(below(10));
            const float y = static_cast<float>(below(16)) + 0.1f * static_cast<float>(below(10));
            pending.blockPathingPoints.push_back(fromMapPosition(map.frame, x, y));
            plainFill(plain, pending.blockPathingPoints.back());
        }
        stampFootprints(map, pending);
        // Compares all seven layers of every cell and stops at the first trial that differs.
        ASSERT_EQ(map.pathing, plain.pathing);
    }
}

TEST_F(StampTest, FillsRunBeforeFootprintsSplitTheGround) {
    define("unit", "Wall",
           {0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11});
    // The wall closes the whole column at x 14. Stamped first, it would confine the fill to the 10
    // columns on its left, 120 cells, and with its own 12 only 132 would be closed on layer 0
    // instead of 240.
    pending.stamps.push_back(request("unit", "Wall", 14.5f, 2.5f));  // a full column
    pending.blockPathingPoints.push_back(fromMapPosition(map.frame, 5.5f, 3.5f));
    stampFootprints(map, pending);
    EXPECT_EQ(closedCells(GroundNoDestructibles), 20 * 12);
}

// Three numbers cannot form dx, dy pairs. Stone is defined under its kind so that the lookup
// succeeds and the kind itself is refused; an undefined name would stamp nothing and raise no
// fault.
TEST_F(StampTest, BrokenFootprintsAreAnalysisFaults) {
    define("unit", "Broken", {0, 0, 1});
    define("boulder", "Stone", {0, 0});
    EXPECT_EQ(faultOf([&] { stamp(map, request("unit", "Broken", 10.5f, 5.5f)); }).reason,
              "Odd number of coordinates for footprint unit Broken.");
    EXPECT_EQ(faultOf([&] { stamp(map, request("boulder", "Stone", 10.5f, 5.5f)); }).reason,
              "Placed object Stone has unknown type boulder.");
}

}  // namespace
