// Walls on every shared ladder map: the buildings stand on buildable cells and overlap
// nothing; once the main-ramp wall is stamped on Ground the start location's shortest
// paths on the path graph reach no cell below the ramp, while without it they do; the
// natural wall leaves one gap cell (closed too, the natural reaches no other start
// location; without it, it does: checked by a fill of this file that follows the
// corner rule of corner_rule.h) and keeps out of the lanes between the natural's town
// hall and its resources.
#include "analysis/walls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/main_ramp.h"
#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "model/map_analysis.h"
#include "support/quiet_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Each entry is both the map's base name and, with ".SC2Map" added, its file name in the maps
// directory, so a new map needs only its name here.
const char* const kLadderMaps[] = {"AbyssalReefLE", "AcidPlantLE",    "BackwaterLE",
                                   "BlueshiftLE",   "CactusValleyLE", "DefendersLandingLE",
                                   "EastwatchLE",   "FrostLE",        "HonorgroundsLE",
                                   "LeyLinesAIE",   "MagannathaAIE",  "PersephoneAIE"};

// Whether the start location's walk on Ground reaches any of the cells.
bool walksToAny(MapAnalysis& map, const StartLocation& start, const std::vector<int>& cells) {
    PathNode* source = nodeAt(map, start, Ground);
    if (!source) return false;
    PathSearch search(map);  // the graph may have been rebuilt since the last walk
    for (int cell : cells) {
        const MapPoint point =
            fromPlayableCell(map.frame, cell % map.playableWidth, cell / map.playableWidth);
        PathNode* target = nodeAt(map, point, Ground);
        if (target && pathDistance(search, *source, *target, Ground) < unreachedDistance)
            return true;
    }
    return false;
}

// Closes (0) or reopens (1) all the cells under a wall and rebuilds the graph once at the end.
// Reopening writes 1 everywhere instead of putting back saved values, so it presumes that the
// footprints were open on Ground before.
void stampOnGround(MapAnalysis& map, const Wall& wall, std::uint8_t value) {
    for (const WallBuilding& building : wall.buildings) {
        for (int cell : footprintCells(map, building)) {
            map.setLayerCell(cell % map.playableWidth, cell / map.playableWidth, Ground, value);
        }
    }
    buildLayerGraph(map, Ground);
}

// Loads and analyses each shared ladder map in turn, each checked before the next
// loads; a missing one is left out.
void forEachLadderMap(const std::function<void(MapAnalysis&)>& check) {
    for (const char* name : kLadderMaps) {
        const std::string fileName = std::string(name) + ".SC2Map";
        if (!std::filesystem::exists(std::filesystem::path(mapsDirectory()) / fileName)) continue;
        MapAnalysis map(mapsDirectory() + "/", name, fileName, repositorySettings());
        const int loaded = loadAndAnalyseQuietly(map);
        EXPECT_EQ(loaded, 0) << name;
        if (loaded == 0) check(map);
    }
}

// Whether a ground walk from the point reaches another start location than `self`
// past the wall (and its gap cell, when closed). Eight-connected; a diagonal step
// between two closed side cells passes only when both are the wall's (a corner
// between buildings), not where terrain or a resource closes either side.
bool reachesAnotherStartPast(const MapAnalysis& map, const MapPoint& from,
                             const StartLocation& self, const Wall& wall, bool gapClosed) {
    std::set<std::pair<int, int>> walled;
    for (const WallBuilding& building : wall.buildings) {
        for (int cell : footprintCells(map, building))
            walled.insert({cell % map.playableWidth, cell / map.playableWidth});
    }
    if (gapClosed && wall.gap) walled.insert({wall.gap->playableCellX, wall.gap->playableCellY});
    auto onGround = [&](int x, int y) {
        return map.insidePlayable(x, y) && map.isOpenCell(x, y, Ground);
    };
    auto isFree = [&](int x, int y) { return onGround(x, y) && !walled.count({x, y}); };
    std::set<std::pair<int, int>> targets;
    for (const auto& other : map.startLocations) {
        if (other.get() != &self) targets.insert({other->playableCellX, other->playableCellY});
    }
    std::vector<std::pair<int, int>> frontier = {{from.playableCellX, from.playableCellY}};
    std::vector<char> seen(static_cast<std::size_t>(map.playableWidth * map.playableHeight), 0);
    seen[map.cellIndex(from.playableCellX, from.playableCellY)] = 1;
    while (!frontier.empty()) {
        const auto [x, y] = frontier.back();
        frontier.pop_back();
        if (targets.count({x, y})) return true;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!isFree(x + dx, y + dy) || seen[map.cellIndex(x + dx, y + dy)]) continue;
                const bool bothSidesClosed = !isFree(x + dx, y) && !isFree(x, y + dy);
                const bool terrainSide = !onGround(x + dx, y) || !onGround(x, y + dy);
                if (dx != 0 && dy != 0 && bothSidesClosed && terrainSide) continue;
                seen[map.cellIndex(x + dx, y + dy)] = 1;
                frontier.push_back({x + dx, y + dy});
            }
        }
    }
    return false;
}

// Projects the point on the line from a to b and clamps the position t to the segment, so beyond
// an end the distance is to that end. For p (5, 4), a (0, 0), b (2, 0), t is 10 / 4 = 2.5, clamped
// to 1, and the distance is hypot(3, 4) = 5. The ends must differ, since equal ends divide zero by
// zero.
float distanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

class Walls : public testing::Test {
  protected:
    void SetUp() override {
        if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    }
};

void expectOnBuildableCellsWithoutOverlap(const MapAnalysis& map, const Wall& wall) {
    std::set<int> taken;
    for (const WallBuilding& building : wall.buildings) {
        for (int cell : footprintCells(map, building)) {
            // Checked before the index is split into column and row, which means nothing for a
            // negative cell. The assertion leaves only this helper; the calling test goes on.
            ASSERT_GE(cell, 0);
            EXPECT_TRUE(
                map.isOpenCell(cell % map.playableWidth, cell / map.playableWidth, Buildable));
            // The set spans all buildings of the wall, so insert reports false as soon as a second
            // building claims a cell.
            EXPECT_TRUE(taken.insert(cell).second) << "buildings overlap";
        }
    }
}

TEST_F(Walls, TheNaturalWallLeavesOneGapCellOutsideTheMiningArea) {
    int starts = 0, walled = 0;
    forEachLadderMap([&](MapAnalysis& map) {
        for (const auto& start : map.startLocations) {
            SCOPED_TRACE(map.mapBaseName + " " + start->label);
            ++starts;
            if (!start->naturalWall) {
                std::printf("  %s %s: no natural wall (%s)\n", map.mapBaseName.c_str(),
                            start->label.c_str(),
                            start->naturalWallSearch.verdict == WallVerdict::NoneExists
                                ? "none exists"
                                : "stopped at the limit");
                EXPECT_NE(start->naturalWallSearch.verdict, WallVerdict::Found);
                continue;
            }
            EXPECT_EQ(start->naturalWallSearch.verdict, WallVerdict::Found);
            const Wall& wall = *start->naturalWall;
            ++walled;
            ASSERT_NE(start->naturalBase, nullptr);
            const Base& natural = *start->naturalBase;
            EXPECT_LE(wall.buildings.size(), 5u);
            ASSERT_TRUE(wall.gap);
            expectOnBuildableCellsWithoutOverlap(map, wall);
            for (const WallBuilding& building : wall.buildings) {
                for (int cell : footprintCells(map, building)) {
                    const MapPoint centre = fromPlayableCell(map.frame, cell % map.playableWidth,
                                                             cell / map.playableWidth);
                    EXPECT_FALSE(std::fabs(centre.x - natural.townHall->x) < 3.0f &&
                                 std::fabs(centre.y - natural.townHall->y) < 3.0f);
                    for (const Resource* resource : natural.resourceList) {
                        EXPECT_GT(distanceToSegment(centre.x, centre.y, natural.townHall->x,
                                                    natural.townHall->y, resource->x, resource->y),
                                  1.0f);
                    }
                }
            }
            EXPECT_TRUE(reachesAnotherStartPast(map, *natural.townHall, *start, wall, false));
            EXPECT_FALSE(reachesAnotherStartPast(map, *natural.townHall, *start, wall, true));
        }
    });
    std::printf("  %d of %d start locations have a natural wall\n", walled, starts);
    EXPECT_GE(walled * 10, starts * 6);
}

// The gap-wall search's figures where it searches far: every covering of every line
// checked (none found), a bound reached, a wall found at once or after many failed
// coverings. The search's
// shortcuts (ways and pockets kept from failed coverings) may only spare it fills,
// never change what a covering's check says, so these stay as they are.
TEST_F(Walls, TheNaturalSearchKeepsItsFiguresWhereItSearchesFar) {
    struct Case {
        bool eras;
        const char* map;
        const char* start;
        WallVerdict verdict;
        int coverings, lines, candidateLines;
    };
    const Case cases[] = {
        {false, "HonorgroundsLE", "11 o'clock", WallVerdict::NoneExists, 3074, 5, 5},
        {false, "HonorgroundsLE", "2 o'clock", WallVerdict::NoneExists, 3074, 4, 4},
        {false, "DefendersLandingLE", "8 o'clock", WallVerdict::NoneExists, 6, 30, 30},
        {false, "LeyLinesAIE", "8 o'clock", WallVerdict::Found, 1, 1, 11},
        {false, "AbyssalReefLE", "4 o'clock", WallVerdict::Found, 61, 7, 20},
        {false, "BlueshiftLE", "2 o'clock", WallVerdict::Found, 35, 4, 10},
        {true, "BenchmarkerAkilonWastes", "4 o'clock", WallVerdict::NoneExists, 2858, 3, 3},
        {true, "BenchmarkerMoonlightMadmessLE", "7 o'clock", WallVerdict::StoppedAtLimit, 78, 32,
         34},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.map) + " " + test.start);
        const std::string folder = test.eras ? eraMapsDirectory() : mapsDirectory();
        const std::string fileName = std::string(test.map) + ".SC2Map";
        if (!std::filesystem::exists(std::filesystem::path(folder) / fileName)) continue;
        MapAnalysis map(folder + "/", test.map, fileName, repositorySettings());
        ASSERT_EQ(loadAndAnalyseQuietly(map), 0);
        const auto start = std::find_if(
            map.startLocations.begin(), map.startLocations.end(),
            [&](const std::unique_ptr<StartLocation>& s) { return s->label == test.start; });
        ASSERT_NE(start, map.startLocations.end());
        const WallSearch& search = (*start)->naturalWallSearch;
        EXPECT_EQ(search.verdict, test.verdict);
        EXPECT_EQ(search.coverings, test.coverings);
        EXPECT_EQ(search.lines, test.lines);
        EXPECT_EQ(search.candidateLines, test.candidateLines);
        EXPECT_EQ((*start)->naturalWall.has_value(), test.verdict == WallVerdict::Found);
    }
}

TEST_F(Walls, TheMainRampWallClosesTheRamp) {
    int starts = 0, walled = 0;
    forEachLadderMap([&](MapAnalysis& map) {
        const char* name = map.mapBaseName.c_str();
        for (const auto& start : map.startLocations) {
            SCOPED_TRACE(std::string(name) + " " + start->label);
            ++starts;
            const std::string& reason = start->mainRampWallReason;
            const MainRamp ramp = findMainRamp(map, *start);
            if (!start->mainRampWall) {
                std::printf("  %s %s: no wall (ramp top %zu cells): %s\n", name,
                            start->label.c_str(), ramp.topCells.size(), reason.c_str());
                EXPECT_FALSE(reason.empty()) << "a missing wall says why";
                // No search on these maps stops at its bound: Honorgrounds' ramps, too
                // wide for three buildings, are proved so.
                if (ramp.found) {
                    EXPECT_EQ(reason, "no combination closes it");
                }
                continue;
            }
            EXPECT_TRUE(reason.empty());
            const Wall& wall = *start->mainRampWall;
            ++walled;
            ASSERT_EQ(wall.buildings.size(), 3u);
            EXPECT_EQ(std::count_if(wall.buildings.begin(), wall.buildings.end(),
                                    [](const WallBuilding& b) { return b.size == 2; }),
                      2);
            expectOnBuildableCellsWithoutOverlap(map, wall);
            EXPECT_TRUE(wall.closed);
            EXPECT_TRUE(walksToAny(map, *start, ramp.bottomCells));
            stampOnGround(map, wall, 0);
            EXPECT_FALSE(walksToAny(map, *start, ramp.bottomCells));
            stampOnGround(map, wall, 1);
        }
    });
    std::printf("  %d of %d start locations have a main-ramp wall\n", walled, starts);
    EXPECT_GE(walled * 10, starts * 8);
}

}  // namespace
