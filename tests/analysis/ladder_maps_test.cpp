// The whole analysis on the two-player ladder maps of ../shared/maps, loaded and
// analysed the way the job does. The expected figures come from the maps
// themselves: their start locations, their resource lists, and the symmetry that
// takes one start location onto the other.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/bases.h"
#include "analysis/chokes.h"
#include "analysis/measuring.h"
#include "analysis/path_graph.h"
#include "analysis/path_queries.h"
#include "analysis/straight_distance.h"
#include "analysis/summary_figures.h"
#include "config/configuration.h"
#include "hand_built_map.h"
#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"
#include "support/map_builder.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// How the map maker mirrored one half onto the other.
enum class Symmetry {
    TurnAboutCentre,     // half a turn about the midpoint of the two start locations
    MirrorAcrossMiddle,  // reflection across the perpendicular bisector of the start locations
};

// The resources of one base by kind.
struct MakeUp {
    int minerals = 0, richMinerals = 0, geysers = 0, richGeysers = 0;
    bool operator<(const MakeUp& o) const {
        return std::tie(minerals, richMinerals, geysers, richGeysers) <
               std::tie(o.minerals, o.richMinerals, o.geysers, o.richGeysers);
    }
    bool operator==(const MakeUp& o) const { return !(*this < o) && !(o < *this); }
};

struct LadderMap {
    const char* name;
    Symmetry symmetry;
    std::vector<std::string> labels;  // clock names in start-location order
    int bases;                        // "Bases identified"
    std::map<MakeUp, int> makeUps;    // how many bases of each make-up
    int basesWithoutTwin;             // no base of its make-up at its mirror image
    int walls;                        // mineral fields below the wall amount
    float totalMinerals, totalGas;
};

// Amounts as the current game's data gives them: 1800 per field, 900 per small field,
// 2250 per geyser, rich ones too.
// Ley Lines: 14 standard bases (8 fields, 2 geysers of 10800 and 4500 in all) and
// 4 reduced ones (7 fields, one rich geyser: 8250 and 2250), turned about the centre.
// Magannatha: 14 standard bases and 2 gold ones (6 rich fields, 2 geysers: 8100 and
// 4500) on the diagonal that mirrors the map; each gold base is its own twin.
// Persephone: 15 expansions mirrored north to south, 14 standard ones and a gold one on
// the axis; two mineral walls of two fields of 5 each stand beside two of them and
// belong to no base.
const std::vector<LadderMap> kLadderMaps = {
    {"LeyLinesAIE",
     Symmetry::TurnAboutCentre,
     {"8 o'clock", "2 o'clock"},
     18,
     {{{8, 0, 2, 0}, 14}, {{7, 0, 0, 1}, 4}},
     0,
     0,
     14 * 10800.0f + 4 * 8250.0f,
     14 * 4500.0f + 4 * 2250.0f},
    {"MagannathaAIE",
     Symmetry::MirrorAcrossMiddle,
     {"11 o'clock", "4 o'clock"},
     16,
     {{{8, 0, 2, 0}, 14}, {{0, 6, 2, 0}, 2}},
     0,
     0,
     14 * 10800.0f + 2 * 8100.0f,
     16 * 4500.0f},
    {"PersephoneAIE",
     Symmetry::MirrorAcrossMiddle,
     {"7 o'clock", "11 o'clock"},
     15,
     {{{8, 0, 2, 0}, 14}, {{0, 6, 2, 0}, 1}},
     0,
     4,
     14 * 10800.0f + 8100.0f,
     15 * 4500.0f},
};

void PrintTo(const LadderMap& ladderMap, std::ostream* out) { *out << ladderMap.name; }

// Each map as the game reads it, and without its painted pathing: the paint closes
// cells of GroundThroughResources, and the bases must not depend on it.
using LadderCase = std::tuple<LadderMap, bool>;  // the map, whether its paint is read

// The paint files the loader applies; a copy without them loads as if it had none.
const std::vector<std::string> kPaintFiles = {"CellAttribute_Pnp", "CellAttribute_Pnb"};

// Mirrored resources land within a cell or two of each other: mineral lines
// cannot be mirrored exactly across a diagonal.
constexpr float kTwinTolerance = 2.5f;
// A mineral line and its geysers lie within 10 cells of their mean.
constexpr float kMineralLineReach = 11.0f;

struct Point {
    float x, y;
};

class LadderMapAnalysis : public testing::TestWithParam<LadderCase> {
  protected:
    void SetUp() override {
        const std::string path = realMapPath(ladder().name);
        if (!realMapsAvailable() || !std::filesystem::exists(path)) {
            GTEST_SKIP() << "no map at " << path;
        }
        std::string directory = mapsDirectory();
        if (!painted()) {
            unpaintedDirectory = makeTempDirectory("unpainted");
            directory = unpaintedDirectory;
            ASSERT_TRUE(copyArchiveWithout(path, mapFile(directory), kPaintFiles));
        }
        map = std::make_unique<MapAnalysis>(directory + "/", ladder().name, mapFile(""),
                                            repositorySettings());
        ASSERT_EQ(loadMap(*map), 0);
        ASSERT_EQ(map->startLocations.size(), 2u);
        runAnalysisPasses(*map);
    }
    void TearDown() override {
        if (!unpaintedDirectory.empty()) std::filesystem::remove_all(unpaintedDirectory);
    }

    const LadderMap& ladder() const { return std::get<0>(GetParam()); }
    bool painted() const { return std::get<1>(GetParam()); }
    std::string mapFile(const std::string& directory) const {
        return (directory.empty() ? "" : directory + "/") + ladder().name + ".SC2Map";
    }

    StartLocation& start(int i) { return *map->startLocations[static_cast<std::size_t>(i)]; }

    Point image(float x, float y) {
        const float midX = (start(0).x + start(1).x) / 2.0f;
        const float midY = (start(0).y + start(1).y) / 2.0f;
        if (ladder().symmetry == Symmetry::TurnAboutCentre) return {2 * midX - x, 2 * midY - y};
        const float ux = start(1).x - start(0).x;
        const float uy = start(1).y - start(0).y;
        const float along = ((x - midX) * ux + (y - midY) * uy) / (ux * ux + uy * uy);
        return {x - 2 * along * ux, y - 2 * along * uy};
    }

    std::string unpaintedDirectory;
    std::unique_ptr<MapAnalysis> map;
};

MakeUp makeUpOf(const Base& base) {
    MakeUp makeUp;
    for (const Resource* resource : base.resourceList) {
        switch (resource->kind) {
            case MineralField:
                ++makeUp.minerals;
                break;
            case RichMineralField:
                ++makeUp.richMinerals;
                break;
            case VespeneGeyser:
                ++makeUp.geysers;
                break;
            case RichVespeneGeyser:
                ++makeUp.richGeysers;
                break;
        }
    }
    return makeUp;
}

TEST_P(LadderMapAnalysis, EveryStartLocationHasItsHourChokeMainAndNatural) {
    const LadderMap& expected = ladder();
    for (int i = 0; i < 2; ++i) {
        StartLocation& self = start(i);
        SCOPED_TRACE(expected.labels[static_cast<std::size_t>(i)]);
        EXPECT_EQ(self.label, expected.labels[static_cast<std::size_t>(i)]);

        // The choke is a narrow place near the main, and the main is its own.
        ASSERT_TRUE(self.mainChoke);
        PathNode* choke = nodeAt(*map, *self.mainChoke, GroundThroughResources);
        ASSERT_NE(choke, nullptr);
        EXPECT_LT(passageWidth(*map, *choke),
                  getFloatConstant(*map->settings, "chokeDetectionThreshold"));
        EXPECT_LT(straightDistance(self, *self.mainChoke), 25.0f);
        EXPECT_GT(self.spaceInMain, 0);
        EXPECT_LT(self.spaceInMain, map->passableCount[Ground] / 4);

        ASSERT_NE(self.mainBase, nullptr);
        ASSERT_NE(self.naturalBase, nullptr);
        EXPECT_EQ(self.mainBase->role, Main);
        EXPECT_EQ(self.mainBase->owner, &self);
        EXPECT_EQ(self.naturalBase->role, Natural);
        EXPECT_EQ(self.naturalBase->owner, &self);
        EXPECT_LT(straightDistance(self, self.mainBase->location), 10.0f);
    }
    // Each start location's choke is the mirror image of the other's.
    ASSERT_TRUE(start(0).mainChoke && start(1).mainChoke);
    const Point mirrored = image(start(0).mainChoke->x, start(0).mainChoke->y);
    EXPECT_LT(
        straightDistance(mirrored.x, mirrored.y, start(1).mainChoke->x, start(1).mainChoke->y),
        1.5f);
}

TEST_P(LadderMapAnalysis, BasesAreTheMapsResourceClustersInMirroredPairs) {
    const LadderMap& expected = ladder();
    ASSERT_EQ(static_cast<int>(map->bases.size()), expected.bases);

    std::map<MakeUp, int> makeUps;
    std::size_t grouped = 0;
    for (const auto& base : map->bases) {
        ++makeUps[makeUpOf(*base)];
        grouped += base->resourceList.size();
    }
    EXPECT_EQ(makeUps, expected.makeUps);
    int walls = 0;
    for (const auto& resource : map->resources) {
        walls += isMineralWall(*resource, getFloatConstant(*map->settings, "mineralWallMaxAmount"))
                     ? 1
                     : 0;
    }
    EXPECT_EQ(walls, expected.walls);
    EXPECT_EQ(grouped + static_cast<std::size_t>(walls), map->resources.size());
    EXPECT_EQ(map->totalMinerals, expected.totalMinerals);
    EXPECT_EQ(map->totalGas, expected.totalGas);

    // Each base is one mineral line with its geysers: every member lies beside its own
    // base, nearer to it than to any other.
    for (const auto& base : map->bases) {
        for (const Resource* resource : base->resourceList) {
            const float own = straightDistance(*resource, base->location);
            EXPECT_LT(own, kMineralLineReach) << resource->x << ", " << resource->y;
            for (const auto& other : map->bases) {
                if (other == base) continue;
                EXPECT_GT(straightDistance(*resource, other->location), own);
            }
        }
    }

    int withoutTwin = 0;
    for (const auto& base : map->bases) {
        const Point mirrored = image(base->location.x, base->location.y);
        bool found = false;
        for (const auto& other : map->bases) {
            found = found || (makeUpOf(*other) == makeUpOf(*base) &&
                              straightDistance(mirrored.x, mirrored.y, other->location.x,
                                               other->location.y) < kTwinTolerance);
        }
        if (!found) ++withoutTwin;
    }
    EXPECT_EQ(withoutTwin, expected.basesWithoutTwin);
}

TEST_P(LadderMapAnalysis, MainsAndNaturalsArePairedWithWalksNoShorterThanTheAir) {
    std::vector<Base*> published;
    for (const auto& base : map->bases) published.push_back(base.get());
    const BasePairs pairs = basePairsOf(published);
    ASSERT_EQ(pairs.mains.size(), 1u);
    ASSERT_EQ(pairs.naturals.size(), 1u);
    for (const BasePair& pair : {pairs.mains[0], pairs.naturals[0]}) {
        const Measured figures = measureBases(*map, *pair.first, *pair.second);
        EXPECT_LT(figures.distances.ground, 8999999.0f);
        EXPECT_GT(figures.distances.air, 50.0f);
        EXPECT_GE(figures.distances.ground, figures.distances.air);
        // A cliff walker goes wherever a ground unit goes, and over the cliffs too. Walks
        // run between cell centres, each up to half a cell diagonal from its base's location.
        EXPECT_GE(figures.distances.cliff, figures.distances.air - std::sqrt(2.0f));
        EXPECT_LE(figures.distances.cliff, figures.distances.ground);
        EXPECT_FALSE(figures.routes.ground.empty());
    }
    const std::set<const StartLocation*> owners = {pairs.mains[0].first->owner,
                                                   pairs.mains[0].second->owner};
    EXPECT_EQ(owners, (std::set<const StartLocation*>{&start(0), &start(1)}));
}

INSTANTIATE_TEST_SUITE_P(Maps, LadderMapAnalysis,
                         testing::Combine(testing::ValuesIn(kLadderMaps), testing::Bool()),
                         [](const testing::TestParamInfo<LadderCase>& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) ? "" : "WithoutPaint");
                         });

}  // namespace
