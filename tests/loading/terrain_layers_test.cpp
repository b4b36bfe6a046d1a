// The cliff layers: each block rule, corners outside the playable area, and the
// leftover column and row of odd sizes.
#include "loading/terrain_layers.h"

#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// One 2 x 2 block map, playable everywhere: vertex (1, 1) is the centre, the four
// map corners are the block's outer corners; the edge midpoints are never examined.
struct BlockCase {
    const char* what;
    int centre;
    int tr, br, bl, tl;  // corner levels
    // Layer masks of the cells, layer 0 first.
    std::string cellTR, cellBR, cellBL, cellTL;
};

std::unique_ptr<MapAnalysis> buildBlock(const BlockCase& c) {
    auto m = makeSizedMap(2, 2, 0, 0, 2, 2);
    m->cliffLevels.assign(9, static_cast<std::uint8_t>(c.centre));
    auto at = [&](int x, int y) -> std::uint8_t& {
        return m->cliffLevels[static_cast<std::size_t>(x + 3 * y)];
    };
    at(2, 2) = static_cast<std::uint8_t>(c.tr);
    at(2, 0) = static_cast<std::uint8_t>(c.br);
    at(0, 0) = static_cast<std::uint8_t>(c.bl);
    at(0, 2) = static_cast<std::uint8_t>(c.tl);
    at(1, 0) = at(0, 1) = at(2, 1) = at(1, 2) = 0;  // never examined
    buildCliffLayers(*m);
    return m;
}

TEST(TerrainLayers, EachBlockRuleClosesTheLayersItShould) {
    const std::string open = "1111111";
    const std::string noGround = "0011000";
    const std::string closed = "0000000";
    const std::vector<BlockCase> cases = {
        {"all at level 1", 1, 1, 1, 1, 1, open, open, open, open},
        {"one level down at TR", 2, 1, 2, 2, 2, noGround, open, open, open},
        {"one level up at BL", 1, 1, 1, 2, 1, open, noGround, noGround, noGround},
        {"two levels up at TR", 1, 3, 1, 1, 1, closed, closed, open, closed},
        {"two levels down at BR", 3, 3, 1, 3, 3, open, closed, open, open},
        {"a corner at level 0", 1, 1, 1, 0, 1, open, open, closed, open},
        {"a corner at level 0 below level 2", 2, 2, 2, 2, 0, open, open, open, closed},
        {"a centre at level 0", 0, 3, 3, 3, 3, closed, closed, closed, closed},
        {"one level up at TL and down at BR", 2, 2, 1, 2, 3, noGround, noGround, noGround,
         noGround},
        // The tip of a convex corner: the cell on the level is closed too.
        {"one level down at all but TR", 2, 2, 1, 1, 1, noGround, noGround, noGround, noGround},
        {"two levels down at all but BL", 3, 1, 1, 3, 1, closed, closed, noGround, closed},
        {"one level down at BR and BL only", 2, 2, 1, 1, 2, open, noGround, noGround, open},
    };
    for (const BlockCase& c : cases) {
        const auto m = buildBlock(c);
        EXPECT_EQ(layersOf(*m, 1, 1), c.cellTR) << c.what;
        EXPECT_EQ(layersOf(*m, 1, 0), c.cellBR) << c.what;
        EXPECT_EQ(layersOf(*m, 0, 0), c.cellBL) << c.what;
        EXPECT_EQ(layersOf(*m, 0, 1), c.cellTL) << c.what;
    }
}

TEST(TerrainLayers, CornersOutsideThePlayableAreaCountAsTheCentre) {
    // Cells 1-3 x 0-1 playable; the left block's left corners lie outside.
    const auto m = makeSizedMap(4, 2, 1, 0, 4, 2);
    m->cliffLevels.assign(static_cast<std::size_t>(4 * 3), 2);
    buildCliffLayers(*m);
    for (int px = 0; px < 3; ++px) {
        EXPECT_EQ(layersOf(*m, px, 0), "1111111") << px;
        EXPECT_EQ(layersOf(*m, px, 1), "1111111") << px;
    }
}

TEST(TerrainLayers, OddSizesLeaveTheLastColumnAndRowBlocked) {
    const auto m = makeSizedMap(5, 3, 0, 0, 5, 3);
    m->cliffLevels.assign(static_cast<std::size_t>(6 * 4), 1);
    m->passableCount.fill(9);
    buildCliffLayers(*m);
    for (int py = 0; py < 3; ++py) {
        for (int px = 0; px < 5; ++px) {
            const bool leftover = px == 4 || py == 2;
            EXPECT_EQ(layersOf(*m, px, py), leftover ? "0000000" : "1111111") << px << "," << py;
        }
    }
    for (int count : m->passableCount) EXPECT_EQ(count, 0);
}

TEST(TerrainLayers, AnEmptyPlayableAreaGivesNoCells) {
    const auto m = makeSizedMap(8, 8, 4, 4, 4, 8);
    m->cliffLevels.assign(static_cast<std::size_t>(1 * 5), 1);
    buildCliffLayers(*m);
    EXPECT_TRUE(m->pathing.empty());
}

}  // namespace
