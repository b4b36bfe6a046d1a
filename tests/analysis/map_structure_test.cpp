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
#include "analysis/regions.h"
#include "analysis/roles.h"
#include "analysis/straight_distance.h"
#include "hand_built_map.h"
#include "job/analysis_job.h"
#include "model/map_analysis.h"
#include "support/test_paths.h"

namespace {

const char* const kLadderMaps[] = {"AbyssalReefLE", "AcidPlantLE",    "BackwaterLE",   "BlueshiftLE",
                                   "CactusValleyLE", "DefendersLandingLE", "EastwatchLE", "FrostLE",
                                   "HonorgroundsLE", "LeyLinesAIE",    "MagannathaAIE", "PersephoneAIE"};

std::unique_ptr<MapAnalysis> analysedLadderMap(const std::string& name,
                                               const std::function<void(MapAnalysis&)>& beforePasses = {}) {
    useRepositorySettings();
    auto map = std::make_unique<MapAnalysis>(mapsDirectory() + "/", name, name + ".SC2Map");
    if (map->load() != 0) return nullptr;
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
        {"half turn", [=](PlanePoint p) { return PlanePoint{2 * cx - p.x, 2 * cy - p.y}; }},
        {"quarter turn", [=](PlanePoint p) { return PlanePoint{cx - (p.y - cy), cy + (p.x - cx)}; }},
        {"mirror x", [=](PlanePoint p) { return PlanePoint{2 * cx - p.x, p.y}; }},
        {"mirror y", [=](PlanePoint p) { return PlanePoint{p.x, 2 * cy - p.y}; }},
        {"mirror diagonal", [=](PlanePoint p) { return PlanePoint{cx + (p.y - cy), cy + (p.x - cx)}; }},
        {"mirror antidiagonal", [=](PlanePoint p) { return PlanePoint{cx - (p.y - cy), cy - (p.x - cx)}; }},
    };
}

bool hasPartner(PlanePoint point, const std::vector<PlanePoint>& among, float within) {
    return std::any_of(among.begin(), among.end(), [&](PlanePoint other) {
        return straightDistance(point.x, point.y, other.x, other.y) <= within;
    });
}

// Every candidate that fits: a four-player map has several (its turns).
std::vector<const Symmetry*> findSymmetries(const MapAnalysis& map, const std::vector<Symmetry>& candidates) {
    std::vector<const Symmetry*> found;
    std::vector<PlanePoint> starts, bases;
    for (const auto& start : map.startLocations) starts.push_back({start->x, start->y});
    for (const auto& base : map.bases) bases.push_back({base->location.x, base->location.y});
    for (const Symmetry& symmetry : candidates) {
        const bool fits =
            std::all_of(starts.begin(), starts.end(),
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
    ASSERT_EQ(structure.regionOfCell.size(), static_cast<std::size_t>(map->playableWidth * map->playableHeight));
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
        EXPECT_EQ(counted[static_cast<std::size_t>(region.number - 1)], region.cells) << "region " << region.number;
        EXPECT_EQ(regionAt(*map, region.centre.x, region.centre.y), region.number) << "centre of " << region.number;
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
        ASSERT_GE(start->mainChoke.x, 0.0f);
        bool nearChoke = false;
        for (const Choke& choke : structure.chokes) {
            if (choke.regions[0] != start->mainRegion && choke.regions[1] != start->mainRegion) continue;
            nearChoke |= straightDistance(choke.centre.x, choke.centre.y, start->mainChoke.x, start->mainChoke.y) <= 4.5f;
        }
        EXPECT_TRUE(nearChoke) << "main choke at " << start->mainChoke.x << ", " << start->mainChoke.y;

        ASSERT_NE(start->mainRamp, 0);
        const Ramp& ramp = structure.ramps[static_cast<std::size_t>(start->mainRamp - 1)];
        EXPECT_EQ(regionAt(*map, ramp.top.x, ramp.top.y), start->mainRegion);
        EXPECT_NE(regionAt(*map, ramp.bottom.x, ramp.bottom.y), start->mainRegion);
        EXPECT_GT(ramp.topLevel, ramp.bottomLevel);

        EXPECT_GE(start->spaceInMain, 400);
        EXPECT_LE(start->spaceInMain, 1600);
    }
}

TEST_P(LadderMapStructure, EveryRampAndEachMainWithItsChokesHasASymmetryPartner) {
    const MapStructure& structure = map->structure;
    float cx = 0.0f, cy = 0.0f;
    for (const auto& start : map->startLocations) {
        cx += start->x / static_cast<float>(map->startLocations.size());
        cy += start->y / static_cast<float>(map->startLocations.size());
    }
    const std::vector<Symmetry> candidates = candidateSymmetries(cx, cy);
    const std::vector<const Symmetry*> symmetries = findSymmetries(*map, candidates);
    ASSERT_FALSE(symmetries.empty()) << "no symmetry takes the start locations and bases onto themselves";
    // Narrow passages within 2 and 1; a passage as wide as a main choke may not be
    // (12 and more: Honorgrounds' mains open 15.5 to 17.5 wide onto their pockets)
    // has no one narrowest place, so its crossing may shift by a cell more.
    auto partnered = [&](PlanePoint point, float width, const std::vector<std::pair<PlanePoint, float>>& among) {
        const bool wide = width >= 12.0f;
        return std::any_of(symmetries.begin(), symmetries.end(), [&](const Symmetry* symmetry) {
            const PlanePoint image = symmetry->apply(point);
            return std::any_of(among.begin(), among.end(), [&](const auto& other) {
                return straightDistance(image.x, image.y, other.first.x, other.first.y) <= (wide ? 3.0f : 2.0f) &&
                       std::fabs(other.second - width) <= (wide ? 2.5f : 1.0f);
            });
        });
    };
    // Every ramp; the chokes and the centres of the mains. Open-ground regions are
    // left out: a map maker's mirror is exact to a cell or two, and where wide areas
    // meet, such a cell moves the meeting line further than 2.
    std::vector<int> mains;
    for (const auto& start : map->startLocations) mains.push_back(start->mainRegion);
    std::vector<std::pair<PlanePoint, float>> chokes, rampTops, regions;
    for (const Choke& choke : structure.chokes) chokes.push_back({choke.centre, choke.width});
    for (const Ramp& ramp : structure.ramps) rampTops.push_back({ramp.top, ramp.width});
    for (const Region& region : structure.regions) regions.push_back({region.centre, 0.0f});
    for (const Choke& choke : structure.chokes) {
        if (!holds(mains, choke.regions[0]) && !holds(mains, choke.regions[1])) continue;
        EXPECT_TRUE(partnered(choke.centre, choke.width, chokes))
            << "choke " << choke.number << " at " << choke.centre.x << ", " << choke.centre.y << " width " << choke.width;
    }
    for (const Ramp& ramp : structure.ramps) {
        EXPECT_TRUE(partnered(ramp.top, ramp.width, rampTops))
            << "ramp " << ramp.number << " top " << ramp.top.x << ", " << ramp.top.y;
    }
    for (int main : mains) {
        const Region& region = structure.regions[static_cast<std::size_t>(main - 1)];
        EXPECT_TRUE(partnered(region.centre, 0.0f, regions))
            << "main region " << region.number << " at " << region.centre.x << ", " << region.centre.y;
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
                         [](const testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

// A main of 24 x 20 cells on the west with two exits into the open ground east of
// it: a wide one, where the main choke is put, and a narrow one further north that
// the choke's disk does not reach.
TEST(BuiltMapStructure, SpaceInMainStaysInsideAMainWithTwoExits) {
    const int width = 60, height = 30;
    auto map = makeOpenMap(width, height);
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    for (int row = 0; row < height; ++row) rows[static_cast<std::size_t>(row)][25] = '#';
    auto openWall = [&](int fromRow, int toRow) {
        for (int row = fromRow; row <= toRow; ++row) rows[static_cast<std::size_t>(row)][25] = '.';
    };
    openWall(18, 21);  // the wide exit, rows from the north
    openWall(3, 4);    // the narrow second exit
    paintBlocked(*map, rows);
    StartLocation& start = addStartLocation(*map, 8, 10);
    buildGraphs(*map);
    start.mainChoke = cellCentre(25, height - 1 - 20);  // on the wide exit

    const std::size_t cells = static_cast<std::size_t>(width * height);
    findMapStructure(*map);
    ASSERT_NE(start.mainRegion, 0);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const int px = static_cast<int>(cell) % width;
        if (px < 25) {
            EXPECT_EQ(map->structure.regionOfCell[cell], start.mainRegion) << "cell " << cell;
        } else if (px > 26) {
            EXPECT_NE(map->structure.regionOfCell[cell], start.mainRegion) << "cell " << cell;
        }
    }
    measureSpaceInMain(*map);
    for (int cell : mainRegionCells(*map, start)) EXPECT_LT(cell % width, 27) << "cell " << cell << " left the main";
    EXPECT_GT(start.spaceInMain, 24 * 30 - 260);  // the main less the choke's disk
    EXPECT_LE(start.spaceInMain, 25 * 30);

    // Without the regions the same fill leaks through the second exit.
    map->structure = MapStructure{};
    start.mainRegion = 0;
    measureSpaceInMain(*map);
    EXPECT_GT(start.spaceInMain, 25 * 30);
}

}  // namespace
