// The map's structure (regions, chokes, ramps, each main and its ramp) on every
// ladder map of ../shared/maps, checked through properties that hold whatever the
// layers' finer details, and on a small built map whose main has two exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/map_structure.h"
#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "analysis/regions.h"
#include "analysis/roles.h"
#include "analysis/straight_distance.h"
#include "hand_built_map.h"
#include "job/analysis_job.h"
#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

const char* const kLadderMaps[] = {"AbyssalReefLE", "AcidPlantLE",    "BackwaterLE",
                                   "BlueshiftLE",   "CactusValleyLE", "DefendersLandingLE",
                                   "EastwatchLE",   "FrostLE",        "HonorgroundsLE",
                                   "LeyLinesAIE",   "MagannathaAIE",  "PersephoneAIE"};

std::unique_ptr<MapAnalysis> analysedLadderMap(
    const std::string& name, const std::function<void(MapAnalysis&)>& beforePasses = {}) {
    auto map = std::make_unique<MapAnalysis>(mapsDirectory() + "/", name, name + ".SC2Map",
                                             repositorySettings());
    if (loadMap(*map) != 0) return nullptr;
    if (beforePasses) beforePasses(*map);
    runAnalysisPasses(*map);
    return map;
}

int baseNumber(const MapAnalysis& map, const Base* base) {
    for (std::size_t i = 0; i < map.bases.size(); ++i) {
        if (map.bases[i].get() == base) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool holds(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// A map's symmetry: a rigid motion about the start locations' centre that takes
// every start location onto one and every base onto one.
struct Symmetry {
    std::string name;
    std::function<PlanePoint(PlanePoint)> apply;
};

std::vector<Symmetry> candidateSymmetries(float cx, float cy) {
    return {
        {"half turn",
         [=](PlanePoint p) {
             return PlanePoint{2 * cx - p.x, 2 * cy - p.y};
         }},
        {"quarter turn",
         [=](PlanePoint p) {
             return PlanePoint{cx - (p.y - cy), cy + (p.x - cx)};
         }},
        {"mirror x",
         [=](PlanePoint p) {
             return PlanePoint{2 * cx - p.x, p.y};
         }},
        {"mirror y",
         [=](PlanePoint p) {
             return PlanePoint{p.x, 2 * cy - p.y};
         }},
        {"mirror diagonal",
         [=](PlanePoint p) {
             return PlanePoint{cx + (p.y - cy), cy + (p.x - cx)};
         }},
        {"mirror antidiagonal",
         [=](PlanePoint p) {
             return PlanePoint{cx - (p.y - cy), cy - (p.x - cx)};
         }},
    };
}

// How many cells apart two positions are, counting a diagonal step as one cell.
float cellsApart(PlanePoint a, PlanePoint b) {
    return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

bool hasPartner(PlanePoint point, const std::vector<PlanePoint>& among, float within) {
    return std::any_of(among.begin(), among.end(), [&](PlanePoint other) {
        return straightDistance(point.x, point.y, other.x, other.y) <= within;
    });
}

// Every candidate that fits: a four-player map has several (its turns).
std::vector<const Symmetry*> findSymmetries(const MapAnalysis& map,
                                            const std::vector<Symmetry>& candidates) {
    std::vector<const Symmetry*> found;
    std::vector<PlanePoint> starts, bases;
    for (const auto& start : map.startLocations) starts.push_back({start->x, start->y});
    for (const auto& base : map.bases) bases.push_back({base->location.x, base->location.y});
    for (const Symmetry& symmetry : candidates) {
        const bool fits =
            std::all_of(
                starts.begin(), starts.end(),
                [&](PlanePoint p) { return hasPartner(symmetry.apply(p), starts, 1.5f); }) &&
            std::all_of(bases.begin(), bases.end(),
                        [&](PlanePoint p) { return hasPartner(symmetry.apply(p), bases, 2.5f); });
        if (fits) found.push_back(&symmetry);
    }
    return found;
}

class LadderMapStructure : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (!realMapsAvailable() || !std::filesystem::exists(realMapPath(GetParam()))) {
            GTEST_SKIP() << "no map " << GetParam();
        }
        map = analysedLadderMap(GetParam());
        ASSERT_TRUE(map);
    }
    std::unique_ptr<MapAnalysis> map;
};

TEST_P(LadderMapStructure, EveryOpenGroundCellLiesInExactlyOneRegion) {
    const MapStructure& structure = map->structure;
    ASSERT_EQ(structure.regionOfCell.size(),
              static_cast<std::size_t>(map->playableWidth * map->playableHeight));
    const std::vector<std::uint8_t> ground = structureGround(*map);
    std::vector<int> counted(structure.regions.size(), 0);
    for (std::size_t cell = 0; cell < structure.regionOfCell.size(); ++cell) {
        const int region = structure.regionOfCell[cell];
        if (map->pathing[cell * kLayerCount + Ground]) {
            ASSERT_NE(region, 0) << "Ground cell " << cell;
        }
        if (!ground[cell]) {
            ASSERT_EQ(region, 0) << "closed cell " << cell;
        }
        if (region) ++counted[static_cast<std::size_t>(region - 1)];
    }
    for (const Region& region : structure.regions) {
        EXPECT_EQ(counted[static_cast<std::size_t>(region.number - 1)], region.cells)
            << "region " << region.number;
        EXPECT_EQ(regionAt(*map, region.centre.x, region.centre.y), region.number)
            << "centre of " << region.number;
    }
}

TEST_P(LadderMapStructure, EachMainHoldsItsStartLocationAndMainBaseAndEndsAtItsChokeAndRamp) {
    const MapStructure& structure = map->structure;
    for (const auto& start : map->startLocations) {
        SCOPED_TRACE(start->label);
        ASSERT_NE(start->mainRegion, 0);
        EXPECT_EQ(regionAt(*map, start->x, start->y), start->mainRegion);
        const Region& main = structure.regions[static_cast<std::size_t>(start->mainRegion - 1)];
        EXPECT_TRUE(holds(main.bases, baseNumber(*map, start->mainBase)));
        if (start->naturalBase) {
            EXPECT_FALSE(holds(main.bases, baseNumber(*map, start->naturalBase)));
        }

        // The main choke lies on a choke of the main region: where the main's exit is
        // a ramp, at its foot, which lies up to 4.5 from the ramp's middle.
        ASSERT_TRUE(start->mainChoke);
        bool nearChoke = false;
        for (const Choke& choke : structure.chokes) {
            if (choke.regions[0] != start->mainRegion && choke.regions[1] != start->mainRegion)
                continue;
            nearChoke |= straightDistance(choke.centre.x, choke.centre.y, start->mainChoke->x,
                                          start->mainChoke->y) <= 4.5f;
        }
        EXPECT_TRUE(nearChoke) << "main choke at " << start->mainChoke->x << ", "
                               << start->mainChoke->y;

        ASSERT_NE(start->mainRamp, 0);
        const Ramp& ramp = structure.ramps[static_cast<std::size_t>(start->mainRamp - 1)];
        EXPECT_EQ(regionAt(*map, ramp.top.x, ramp.top.y), start->mainRegion);
        EXPECT_NE(regionAt(*map, ramp.bottom.x, ramp.bottom.y), start->mainRegion);
        EXPECT_GT(ramp.topLevel, ramp.bottomLevel);

        EXPECT_GE(start->spaceInMain, 400);
        EXPECT_LE(start->spaceInMain, 1600);
    }
}

// The main ramp is the way players leave the main toward the enemy: the Ground path
// from the start location to every other start location crosses it.
TEST_P(LadderMapStructure, TheMainRampLiesOnTheGroundPathsToTheOtherStartLocations) {
    for (const auto& start : map->startLocations) {
        SCOPED_TRACE(start->label);
        ASSERT_NE(start->mainRamp, 0);
        PathNode* source = nodeAt(*map, *start, Ground);
        ASSERT_NE(source, nullptr);
        PathSearch search(*map);
        for (const auto& other : map->startLocations) {
            if (other.get() == start.get()) continue;
            SCOPED_TRACE("toward " + other->label);
            PathNode* target = nodeAt(*map, *other, Ground);
            ASSERT_NE(target, nullptr);
            bool crosses = false;
            for (const PathNode* node = target; node && !crosses;
                 node = pathPredecessor(search, *source, *node, Ground)) {
                const std::size_t cell =
                    map->cellIndex(node->location.playableCellX, node->location.playableCellY);
                crosses = map->structure.rampOfCell[cell] == start->mainRamp;
            }
            EXPECT_TRUE(crosses);
        }
    }
}

TEST_P(LadderMapStructure, EveryRampAndEachMainAndNaturalWithTheirChokesHasASymmetryPartner) {
    const MapStructure& structure = map->structure;
    float cx = 0.0f, cy = 0.0f;
    for (const auto& start : map->startLocations) {
        cx += start->x / static_cast<float>(map->startLocations.size());
        cy += start->y / static_cast<float>(map->startLocations.size());
    }
    const std::vector<Symmetry> candidates = candidateSymmetries(cx, cy);
    const std::vector<const Symmetry*> symmetries = findSymmetries(*map, candidates);
    ASSERT_FALSE(symmetries.empty())
        << "no symmetry takes the start locations and bases onto themselves";
    // Narrow passages within 2 cells (a diagonal step counts one) and a width within
    // 1; a passage as wide as a main choke may not be
    // (12 and more: Honorgrounds' mains open 15.5 to 17.5 wide onto their pockets)
    // has no one narrowest place, so its crossing may shift by a cell more.
    auto partnered = [&](PlanePoint point, float width,
                         const std::vector<std::pair<PlanePoint, float>>& among) {
        const bool wide = width >= 12.0f;
        return std::any_of(symmetries.begin(), symmetries.end(), [&](const Symmetry* symmetry) {
            const PlanePoint image = symmetry->apply(point);
            return std::any_of(among.begin(), among.end(), [&](const auto& other) {
                return cellsApart(image, other.first) <= (wide ? 3.0f : 2.0f) &&
                       std::fabs(other.second - width) <= (wide ? 2.5f : 1.0f);
            });
        });
    };
    // Every ramp; the chokes and the centres of the mains and the naturals. Open-ground
    // regions are left out: a map maker's mirror is exact to a cell or two, and where
    // wide areas meet, such a cell can move the meeting line further than 2.
    std::vector<int> mains;
    for (const auto& start : map->startLocations) {
        mains.push_back(start->mainRegion);
        for (const Region& region : structure.regions) {
            if (start->naturalBase && holds(region.bases, baseNumber(*map, start->naturalBase))) {
                mains.push_back(region.number);
            }
        }
    }
    std::vector<std::pair<PlanePoint, float>> chokes, rampTops, regions;
    for (const Choke& choke : structure.chokes) chokes.push_back({choke.centre, choke.width});
    for (const Ramp& ramp : structure.ramps) rampTops.push_back({ramp.top, ramp.width});
    for (const Region& region : structure.regions) regions.push_back({region.centre, 0.0f});
    for (const Choke& choke : structure.chokes) {
        if (!holds(mains, choke.regions[0]) && !holds(mains, choke.regions[1])) continue;
        EXPECT_TRUE(partnered(choke.centre, choke.width, chokes))
            << "choke " << choke.number << " at " << choke.centre.x << ", " << choke.centre.y
            << " width " << choke.width;
    }
    for (const Ramp& ramp : structure.ramps) {
        EXPECT_TRUE(partnered(ramp.top, ramp.width, rampTops))
            << "ramp " << ramp.number << " top " << ramp.top.x << ", " << ramp.top.y;
    }
    for (int main : mains) {
        const Region& region = structure.regions[static_cast<std::size_t>(main - 1)];
        EXPECT_TRUE(partnered(region.centre, 0.0f, regions))
            << "region " << region.number << " at " << region.centre.x << ", " << region.centre.y;
    }
}

// The structure comes from the layers, not from the order objects are listed in.
TEST_P(LadderMapStructure, DoesNotDependOnTheOrderOfTheObjects) {
    const auto reordered = analysedLadderMap(GetParam(), [](MapAnalysis& other) {
        std::reverse(other.resources.begin(), other.resources.end());
        std::reverse(other.startLocations.begin(), other.startLocations.end());
    });
    ASSERT_TRUE(reordered);
    const MapStructure& a = map->structure;
    const MapStructure& b = reordered->structure;
    EXPECT_EQ(a.regionOfCell, b.regionOfCell);
    ASSERT_EQ(a.chokes.size(), b.chokes.size());
    for (std::size_t i = 0; i < a.chokes.size(); ++i) {
        EXPECT_EQ(a.chokes[i].centre.x, b.chokes[i].centre.x);
        EXPECT_EQ(a.chokes[i].width, b.chokes[i].width);
        EXPECT_EQ(a.chokes[i].closedByDestructibles, b.chokes[i].closedByDestructibles);
    }
    ASSERT_EQ(a.ramps.size(), b.ramps.size());
    for (std::size_t i = 0; i < a.ramps.size(); ++i) EXPECT_EQ(a.ramps[i].cells, b.ramps[i].cells);
    for (const auto& start : map->startLocations) {
        for (const auto& twin : reordered->startLocations) {
            if (twin->x != start->x || twin->y != start->y) continue;
            EXPECT_EQ(twin->mainRegion, start->mainRegion);
            EXPECT_EQ(twin->mainRamp, start->mainRamp);
            EXPECT_EQ(twin->spaceInMain, start->spaceInMain);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SharedLadderMaps, LadderMapStructure, testing::ValuesIn(kLadderMaps),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

// Rows drawn north first, '#' blocked on every layer; the frame of a hand-built map.
std::unique_ptr<MapAnalysis> paintedMap(const std::vector<std::string>& rows) {
    auto map = makeOpenMap(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    paintBlocked(*map, rows);
    return map;
}

int regionOfCell(const MapAnalysis& map, int px, int py) {
    return map.structure.regionOfCell[map.cellIndex(px, py)];
}

// Space in main on built mains: a main of 25 x 20 cells in the south-west, its main
// choke on its wide exit east (rows 8-11), and what lies behind or beyond it.
struct MainCase {
    const char* name;
    std::vector<std::string> rows;  // 60 x 30, north first
    bool countsNorth;               // the cells north of the main (rows 21-29) are counted
};

std::vector<std::string> mainWithExits(bool secondExit, bool pocketNorth) {
    std::vector<std::string> rows(30, std::string(60, '.'));
    auto at = [&](int px, int py) -> char& {
        return rows[static_cast<std::size_t>(29 - py)][static_cast<std::size_t>(px)];
    };
    for (int py = 0; py < 30; ++py) at(25, py) = '#';   // the main's east wall
    for (int px = 0; px < 25; ++px) at(px, 20) = '#';   // its north wall
    for (int py = 8; py <= 11; ++py) at(25, py) = '.';  // the wide exit
    if (secondExit) at(25, 25) = at(25, 26) = '.';      // north of the main, into the east
    if (pocketNorth) {
        for (int px = 5; px <= 8; ++px) at(px, 20) = '.';  // a way into the pocket
    }
    return rows;
}

TEST(BuiltMapStructure, SpaceInMainCountsWhatLiesBehindTheMainsExitsAndNothingBeyond) {
    const std::vector<MainCase> cases = {
        {"one exit, the north closed off", mainWithExits(false, false), false},
        {"a pocket north, reached only through the main", mainWithExits(false, true), true},
        {"a pocket north with a second way out east", mainWithExits(true, true), false},
    };
    for (const MainCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = paintedMap(c.rows);
        StartLocation& start = addStartLocation(*map, 8, 10);
        buildGraphs(*map);
        start.mainChoke = cellCentre(25, 10);
        findMapStructure(*map);
        ASSERT_NE(start.mainRegion, 0);
        EXPECT_EQ(regionOfCell(*map, 0, 0), start.mainRegion);
        EXPECT_NE(regionOfCell(*map, 40, 10), start.mainRegion);
        measureSpaceInMain(*map);
        bool north = false;
        for (int cell : mainRegionCells(*map, start)) {
            EXPECT_LT(cell % 60, 26) << "cell " << cell << " is beyond the main's exit";
            north |= cell / 60 > 20;
        }
        EXPECT_EQ(north, c.countsNorth);
        EXPECT_GT(start.spaceInMain, 25 * 20 - 220);  // the main less the choke's disk
    }
}

// Without the regions the fill of the two-exit main leaks east through the second
// exit: the leak the bound mends.
TEST(BuiltMapStructure, WithoutRegionsTheSecondExitLeaks) {
    auto map = paintedMap(mainWithExits(true, true));
    StartLocation& start = addStartLocation(*map, 8, 10);
    buildGraphs(*map);
    start.mainChoke = cellCentre(25, 10);
    measureSpaceInMain(*map);
    EXPECT_GT(start.spaceInMain, 25 * 30);
}

// Two plateaus: the west at cliff level 2, the east at 1, a cliff along column 20
// that a ramp four cells wide (rows 8-11) opens, walled on its sides (rows 7 and
// 12); its lower cells are not buildable, as a ramp's are.
TEST(BuiltMapStructure, ARampJoinsTheRegionsAboveAndBelowAsTheirChoke) {
    std::vector<std::string> rows(20, std::string(40, '.'));
    auto at = [&](int px, int py) -> char& {
        return rows[static_cast<std::size_t>(19 - py)][static_cast<std::size_t>(px)];
    };
    for (int py = 0; py < 20; ++py) {
        if (py < 8 || py > 11) at(20, py) = '#';
    }
    for (int px = 18; px <= 23; ++px) at(px, 7) = at(px, 12) = '#';
    auto map = paintedMap(rows);
    for (int vy = 0; vy <= 20; ++vy) {
        for (int vx = 0; vx <= 40; ++vx)
            map->cliffLevels[static_cast<std::size_t>(vx + vy * 41)] = vx <= 20 ? 2 : 1;
    }
    for (int py = 8; py <= 11; ++py) {
        for (int px = 20; px <= 22; ++px) blockCellOn(*map, px, py, {Buildable, TownHallBuildable});
    }
    buildGraphs(*map);
    findMapStructure(*map);

    const MapStructure& structure = map->structure;
    ASSERT_EQ(structure.ramps.size(), 1u);
    const Ramp& ramp = structure.ramps.front();
    EXPECT_EQ(ramp.topLevel, 2);
    EXPECT_EQ(ramp.bottomLevel, 1);
    EXPECT_EQ(ramp.cells.size(), 12u);
    EXPECT_LT(ramp.top.x, ramp.bottom.x);
    EXPECT_NEAR(ramp.width, 4.0f, 0.5f);
    EXPECT_EQ(ramp.regionAbove, regionOfCell(*map, 5, 10));
    EXPECT_EQ(ramp.regionBelow, regionOfCell(*map, 35, 10));
    ASSERT_NE(ramp.regionAbove, ramp.regionBelow);
    ASSERT_EQ(structure.chokes.size(), 1u);
    const Choke& choke = structure.chokes.front();
    EXPECT_EQ(choke.ramp, ramp.number);
    EXPECT_NEAR(choke.width, 4.0f, 0.5f);
    EXPECT_FALSE(choke.closedByDestructibles);
}

// Two rooms joined by a passage three cells wide: rocks on all three of its cells
// close the choke on Ground; rocks on two leave it open.
TEST(BuiltMapStructure, RocksThatFillAPassageCloseItsChoke) {
    struct RockCase {
        const char* name;
        std::vector<int> rockRows;
        bool closed;
    };
    const std::vector<RockCase> cases = {
        {"no rocks", {}, false},
        {"rocks on two of the three cells", {4, 5}, false},
        {"rocks on all three", {4, 5, 6}, true},
    };
    for (const RockCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows(12, std::string(31, '.'));
        for (int py = 0; py < 12; ++py) {
            if (py < 4 || py > 6) rows[static_cast<std::size_t>(11 - py)][15] = '#';
        }
        auto map = paintedMap(rows);
        for (int py : c.rockRows)
            blockCellOn(*map, 15, py, {Ground, CWalk, GroundThroughResources});
        buildGraphs(*map);
        findMapStructure(*map);
        const MapStructure& structure = map->structure;
        ASSERT_NE(regionOfCell(*map, 3, 5), regionOfCell(*map, 27, 5));
        ASSERT_EQ(structure.chokes.size(), 1u);
        EXPECT_NEAR(structure.chokes.front().width, 3.0f, 0.5f);
        EXPECT_EQ(structure.chokes.front().closedByDestructibles, c.closed);
        EXPECT_NE(regionOfCell(*map, 15, 5), 0);  // a rock's cell still has its region
    }
}

}  // namespace
