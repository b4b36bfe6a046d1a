// Walls at the main ramp on every shared ladder map, checked by search: the buildings
// stand on buildable cells and overlap nothing, and once they are stamped on Ground
// the start location's shortest paths reach no cell below the ramp, while without
// them they do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "analysis/main_ramp.h"
#include "analysis/path_graph.h"
#include "analysis/shortest_paths.h"
#include "analysis/walls.h"
#include "job/analysis_job.h"
#include "model/map_analysis.h"
#include "support/test_paths.h"

namespace {

const char* const kLadderMaps[] = {
    "AbyssalReefLE",  "AcidPlantLE", "BackwaterLE",    "BlueshiftLE",  "CactusValleyLE",
    "DefendersLandingLE", "EastwatchLE", "FrostLE", "HonorgroundsLE", "LeyLinesAIE",
    "MagannathaAIE",  "PersephoneAIE"};

// Whether the start location's walk on Ground reaches any of the cells.
bool walksToAny(MapAnalysis& map, const StartLocation& start, const std::vector<int>& cells) {
    PathNode* source = nodeAt(map, start, Ground);
    if (!source) return false;
    for (int cell : cells) {
        const MapPoint point = fromPlayableCell(cell % map.playableWidth, cell / map.playableWidth);
        PathNode* target = nodeAt(map, point, Ground);
        if (target && pathDistance(map, *source, *target, Ground) < unreachedDistance) return true;
    }
    return false;
}

void stampOnGround(MapAnalysis& map, const Wall& wall, std::uint8_t value) {
    for (const WallBuilding& building : wall.buildings) {
        for (int cell : footprintCells(map, building)) {
            map.setLayerCell(cell % map.playableWidth, cell / map.playableWidth, Ground, value);
        }
    }
    buildLayerGraph(map, Ground);
}

TEST(MainRampWalls, CloseTheRampOnEverySharedLadderMap) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    useRepositorySettings();
    int starts = 0, walled = 0;
    for (const char* name : kLadderMaps) {
        const std::string fileName = std::string(name) + ".SC2Map";
        if (!std::filesystem::exists(std::filesystem::path(mapsDirectory()) / fileName)) continue;
        MapAnalysis map(mapsDirectory() + "/", name, fileName);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int loaded = map.load();
        if (loaded == 0) runAnalysisPasses(map);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(loaded, 0) << name;
        for (const auto& start : map.startLocations) {
            SCOPED_TRACE(std::string(name) + " " + start->label);
            ++starts;
            const Wall& wall = start->mainRampWall;
            const MainRamp ramp = findMainRamp(map, *start);
            if (!wall.found) {
                std::printf("  %s %s: no wall (ramp top %zu cells)\n", name, start->label.c_str(),
                            ramp.topCells.size());
                continue;
            }
            ++walled;
            ASSERT_EQ(wall.buildings.size(), 3u);
            EXPECT_EQ(std::count_if(wall.buildings.begin(), wall.buildings.end(),
                                    [](const WallBuilding& b) { return b.size == 2; }),
                      2);
            std::set<int> taken;
            for (const WallBuilding& building : wall.buildings) {
                for (int cell : footprintCells(map, building)) {
                    ASSERT_GE(cell, 0);
                    EXPECT_TRUE(map.isOpenCell(cell % map.playableWidth, cell / map.playableWidth, Buildable));
                    EXPECT_TRUE(taken.insert(cell).second) << "buildings overlap";
                }
            }
            EXPECT_TRUE(wall.closed);
            EXPECT_TRUE(walksToAny(map, *start, ramp.bottomCells));
            stampOnGround(map, wall, 0);
            EXPECT_FALSE(walksToAny(map, *start, ramp.bottomCells));
            stampOnGround(map, wall, 1);
        }
    }
    std::printf("  %d of %d start locations have a main-ramp wall\n", walled, starts);
    EXPECT_GE(walled * 10, starts * 8);
}

}  // namespace
