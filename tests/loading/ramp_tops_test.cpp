// Ramp tops: the first flat row at a ramp's upper end, shoulders included, takes no
// building, as the game's placement grid shows; the rows below and above are left alone.
#include "loading/ramp_tops.h"

#include <string>
#include <vector>

#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

class RampTops : public LoadingFixture {};

// PersephoneAIE's southern main ramp as a 20 x 12 map: the cliff levels of the map's
// vertices x 122..142, y 36..48 (rows listed from the top), and its ramp walking west
// with the low edge's ends at (15, 6) and (5, 6).
const std::vector<std::string> kCliffRows = {
    "111111111111111111111", "111111111111111111111", "111111111111111111111",
    "111111111111111111111", "111111111111111111110", "111111111111111111100",
    "111111111111111111000", "111112111111111211000", "111222222222222222000",
    "111222222222222222000", "111222222222222222000", "111222222222222222000",
    "112222222222222222000",
};

TestMapParts persephoneRamp(const std::string& ramps) {
    TestMapParts parts = makeFlatMapParts(20, 12, 1, "");
    parts.heightMap = makeHeightMap(21, 13, [](int x, int y) {
        return static_cast<std::uint8_t>(
            kCliffRows[static_cast<std::size_t>(12 - y)][static_cast<std::size_t>(x)] - '0');
    });
    parts.terrainXml = makeTerrainXml("114", 21, 13, ramps);
    return parts;
}

std::string row(const MapAnalysis& map, int y, int layer) {
    std::string cells;
    for (int x = 0; x < map.playableWidth; ++x) cells += map.isOpenCell(x, y, layer) ? '.' : '#';
    return cells;
}

std::string cellsFrom(const std::string& row, int first, int last) {
    return row.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
}

TEST_F(RampTops, TheFirstFlatRowAtTheUpperEndTakesNoBuilding) {
    ASSERT_EQ(writeAndLoad(persephoneRamp(makeRampElement(0, 15.0f, 6.0f, 5.0f, 6.0f))).status, 0);
    // The game's grids: row 4 walkable on x 4..15 (cells 126..137) and placeable nowhere,
    // the ramp's ten columns and a shoulder of two cells at each end.
    EXPECT_EQ(cellsFrom(row(*map, 4, Ground), 4, 15), std::string(12, '.'));
    EXPECT_EQ(cellsFrom(row(*map, 4, Buildable), 4, 15), std::string(12, '#'));
    EXPECT_EQ(cellsFrom(row(*map, 4, TownHallBuildable), 4, 15), std::string(12, '#'));
    EXPECT_EQ(cellsFrom(row(*map, 3, Buildable), 3, 16), std::string(14, '.')) << "the next row";
    EXPECT_EQ(cellsFrom(row(*map, 8, Buildable), 0, 18), std::string(19, '.')) << "the lower end";
}

TEST_F(RampTops, WithoutARampTheCliffsStepKeepsWhatTheCliffRulesGaveIt) {
    ASSERT_EQ(writeAndLoad(persephoneRamp("")).status, 0);
    EXPECT_EQ(row(*map, 4, Buildable), row(*map, 4, Ground));
    EXPECT_EQ(cellsFrom(row(*map, 4, Buildable), 4, 5), "..") << "a shoulder's cells";
}

}  // namespace
