// The main-ramp wall at a straight opening of a cliff, as tall as a case says: two
// 2 x 2 and one 3 x 3 footprint side by side close seven rows, no more. Where the
// opening is taller no combination closes it, and the search says so having decided
// every combination (most of them without a fill, by the ways earlier fills found),
// not that it stopped at its bound: the ramps of a main as wide as Honorgrounds' have
// thousands of combinations, none closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/hand_built_map.h"
#include "analysis/main_ramp.h"
#include "analysis/walls.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// 40 x 30 cells. The cliff is columns 20-22, open only in the opening's rows: there
// they are the ramp (open, not buildable), column 19 its top, column 23 its bottom.
constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr int kRampLeft = 20;
constexpr int kRampRight = 22;

struct OpeningCase {
    int rows;
    bool walled;
    const char* reason;  // when not walled
};

const OpeningCase kCases[] = {
    {5, true, ""},
    {6, true, ""},
    {7, true, ""},
    {8, false, "no combination closes it"},
    {10, false, "no combination closes it"},
    {13, false, "no combination closes it"},
};

int openingBottom(int rows) { return (kHeight - rows) / 2; }

std::unique_ptr<MapAnalysis> cliffMap(int rows) {
    auto map = makeOpenMap(kWidth, kHeight);
    const int low = openingBottom(rows), high = low + rows - 1;
    for (int py = 0; py < kHeight; ++py) {
        for (int px = kRampLeft; px <= kRampRight; ++px) {
            if (py < low || py > high) {
                map->setAllLayersCell(px, py, 0);
            } else {
                blockCellOn(*map, px, py, {Buildable, TownHallBuildable});
            }
        }
    }
    return map;
}

// The ramp as findMainRamp gives it for a structure ramp over the opening's cells.
MainRamp openingRamp(const MapAnalysis& map, int rows) {
    MainRamp ramp;
    ramp.mainLevel = 1;
    ramp.mainSide.assign(static_cast<std::size_t>(kWidth * kHeight), 0);
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kRampLeft; ++px) ramp.mainSide[map.cellIndex(px, py)] = 1;
    }
    const int low = openingBottom(rows);
    float sumX = 0.0f, sumY = 0.0f;
    for (int py = low; py < low + rows; ++py) {
        for (int px = kRampLeft; px <= kRampRight; ++px)
            ramp.cells.push_back(static_cast<int>(map.cellIndex(px, py)));
        ramp.topCells.push_back(static_cast<int>(map.cellIndex(kRampLeft - 1, py)));
        ramp.bottomCells.push_back(static_cast<int>(map.cellIndex(kRampRight + 1, py)));
        const MapPoint centre = cellCentre(kRampLeft - 1, py);
        sumX += centre.x;
        sumY += centre.y;
    }
    ramp.top = fromMapPosition(kHandBuiltFrame, sumX / static_cast<float>(rows),
                               sumY / static_cast<float>(rows));
    ramp.found = true;
    return ramp;
}

TEST(WideRampWall, ThreeBuildingsCloseSevenRowsAndATallerOpeningIsProvedUnwalled) {
    for (const OpeningCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        std::unique_ptr<MapAnalysis> map = cliffMap(c.rows);
        StartLocation& start = addStartLocation(*map, 3, kHeight / 2);
        addStartLocation(*map, kWidth - 3, kHeight / 2);
        buildGraphs(*map);
        const MainRamp ramp = openingRamp(*map, c.rows);
        ASSERT_TRUE(reachesRampBottom(*map, start, ramp, {}));

        const RampWallFinding finding = findMainRampWall(*map, start, ramp);
        EXPECT_EQ(finding.wall.has_value(), c.walled);
        EXPECT_EQ(finding.reason, c.reason);
        if (finding.wall) {
            const Wall& wall = *finding.wall;
            EXPECT_EQ(wall.buildings.size(), 3u);
            EXPECT_TRUE(wall.closed);
            EXPECT_FALSE(reachesRampBottom(*map, start, ramp, wall.buildings));
        }
    }
}

}  // namespace
