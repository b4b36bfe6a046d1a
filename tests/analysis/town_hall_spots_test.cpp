// Town-hall spots: the rule on small built maps, and every map of ../shared/ground-truth
// against its townhalls.csv (a reference computed from the game's own grids by the rule
// bot authors use): start locations exact, the other bases within one cell.
#include "analysis/town_hall_spots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/bases.h"
#include "hand_built_map.h"
#include "model/map_analysis.h"
#include "support/quiet_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

namespace fs = std::filesystem;

// A mineral line of eight fields in a column at px = 10 and a geyser, on a 40 x 30 map.
std::unique_ptr<MapAnalysis> mineralLineMap() {
    auto map = makeOpenMap(40, 30);
    // Rows come out as 8, 10, 12, 14 for the first four fields and 9, 11, 13, 15 for the rest, so
    // each row from 8 to 15 holds one field.
    for (int i = 0; i < 8; ++i)
        addResource(*map, 10, 8 + 2 * (i % 4) + (i / 4), MineralField, kBaseAmount);
    addResource(*map, 14, 20, VespeneGeyser, kBaseAmount);
    return map;
}

// Closes the resources' own cells for building, as their footprints do.
void stampResources(MapAnalysis& map) {
    for (const auto& resource : map.resources) {
        // A geyser closes the 3 x 3 cells around its centre, so the one at (14, 20) takes columns
        // 13 to 15 and rows 19 to 21. A mineral field closes just its own cell here.
        const int reach = resource->kind == VespeneGeyser ? 1 : 0;
        for (int y = resource->playableCellY - reach; y <= resource->playableCellY + reach; ++y)
            for (int x = resource->playableCellX - reach; x <= resource->playableCellX + reach; ++x)
                blockCellOn(map, x, y, {Buildable, TownHallBuildable});
    }
}

// With no resource of that kind on the map the result stays at 1e9, which passes any "at least
// this far" check.
float nearestResource(const MapAnalysis& map, const MapPoint& spot, int kind) {
    float nearest = 1e9f;
    for (const auto& resource : map.resources) {
        if (resource->kind == kind)
            nearest = std::min(nearest, std::hypot(resource->x - spot.x, resource->y - spot.y));
    }
    return nearest;
}

// Runs just the passes that lead to the spots, in dependency order. Cells have to be blocked and
// start locations added before the call, because the graphs are built from the layers as they
// stand.
void analyse(MapAnalysis& map) {
    buildGraphs(map);
    withOwnSearch(groupResources, map);
    findBaseEntryNodes(map);
    findTownHallSpots(map);
}

TEST(TownHallSpots, TheSpotIsALegalFootprintBesideTheResourcesAndRocksOnItAreNamed) {
    struct Case {
        const char* what;
        bool rocksOnBestSpot;
        bool closeEverything;
    };
    const Case cases[] = {{"open ground", false, false},
                          {"rocks on the spot", true, false},
                          {"no legal footprint", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto map = mineralLineMap();
        stampResources(*map);
        if (c.closeEverything) {
            // Closing Buildable everywhere leaves no 5 x 5 footprint to stand on, while the
            // walking layers stay open, so the resources still form their base.
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) blockCellOn(*map, x, y, {Buildable});
        }
        if (c.rocksOnBestSpot) {
            // These 5 x 4 cells are closed for walking but stay Buildable. The spot therefore
            // remains legal, and the obstacle has to show up in blockedBy instead of moving the
            // town hall.
            for (int y = 9; y <= 12; ++y)
                for (int x = 16; x <= 20; ++x)
                    blockCellOn(*map, x, y, {Ground, CWalk, GroundThroughResources});
        }
        analyse(*map);
        ASSERT_EQ(map->bases.size(), 1u);
        const Base& base = *map->bases[0];
        if (c.closeEverything) {
            // A base without a legal footprint is kept, with an empty townHall; the checks further
            // down would dereference it, hence the continue.
            EXPECT_FALSE(base.townHall);
            continue;
        }
        ASSERT_TRUE(base.townHall);
        const int px = base.townHall->playableCellX, py = base.townHall->playableCellY;
        EXPECT_TRUE(townHallFits(*map, px, py, Buildable));
        // A footprint five cells wide is centred on the middle of a cell, so the coordinate ends
        // in .5.
        EXPECT_FLOAT_EQ(base.townHall->x - std::floor(base.townHall->x), 0.5f);
        EXPECT_GE(nearestResource(*map, *base.townHall, MineralField), kMineralClearance);
        EXPECT_GE(nearestResource(*map, *base.townHall, VespeneGeyser), kGeyserClearance);
        // East of the line, as near the fields as the no-build distance allows.
        EXPECT_LT(
            nearestResource(*map, fromPlayableCell(kHandBuiltFrame, px - 1, py), MineralField),
            kMineralClearance);
        // Checked in both directions: rocks must be reported, and open ground must not report any.
        EXPECT_EQ(base.blockedBy.has_value(), c.rocksOnBestSpot);
    }
}

TEST(TownHallSpots, AMainStandsOnItsStartLocation) {
    auto map = mineralLineMap();
    stampResources(*map);
    StartLocation& start = addStartLocation(*map, 18, 11);
    analyse(*map);
    ASSERT_TRUE(map->bases[0]->townHall);
    // Compared without tolerance: the spot has to take the start location's own coordinates, not
    // those of a good cell nearby.
    EXPECT_EQ(map->bases[0]->townHall->x, start.x);
    EXPECT_EQ(map->bases[0]->townHall->y, start.y);
}

// A start location within two cells of the playable edge: its 5 x 5 footprint reaches
// past the edge, where there are no cells to look at for rocks.
TEST(TownHallSpots, AMainAtThePlayableEdgeStandsOnItsStartLocation) {
    // Half a footprint is two cells, so these starts cover columns -1 to 3, columns -2 to 2, and
    // rows -1 to 3.
    const std::pair<int, int> starts[] = {{1, 11}, {0, 11}, {12, 1}};
    for (const auto& [px, py] : starts) {
        SCOPED_TRACE(std::to_string(px) + ", " + std::to_string(py));
        auto map = mineralLineMap();
        stampResources(*map);
        StartLocation& start = addStartLocation(*map, px, py);
        analyse(*map);
        ASSERT_TRUE(map->bases[0]->townHall);
        EXPECT_EQ(map->bases[0]->townHall->x, start.x);
        EXPECT_EQ(map->bases[0]->townHall->y, start.y);
        // The part of the footprint beyond the edge must not count as rocks.
        EXPECT_FALSE(map->bases[0]->blockedBy);
    }
}

// ---- Against the reference ---------------------------------------------------------

struct ReferenceSpot {
    float x = 0.0f, y = 0.0f;
    int resources = 0;
    bool startLocation = false;
};

// A file that cannot be opened gives an empty list, and rows whose first four columns don't parse
// as numbers are dropped.
std::vector<ReferenceSpot> readReference(const fs::path& path) {
    std::ifstream in(path);
    std::vector<ReferenceSpot> spots;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        // Blanks let the stream operator split the columns: "30.5,41.5,10,1" reads as x, y,
        // resource count and start flag.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        ReferenceSpot spot;
        int start = 0;
        if (fields >> spot.x >> spot.y >> spot.resources >> start) {
            spot.startLocation = start == 1;
            spots.push_back(spot);
        }
    }
    return spots;
}

std::vector<fs::path> referenceFolders() {
    const fs::path root = fs::path(mapsDirectory()) / ".." / "ground-truth";
    std::vector<fs::path> folders;
    std::error_code error;
    // With the error code passed in, a missing folder yields an empty range instead of an
    // exception, and the caller then skips the test.
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
        if (fs::exists(entry.path() / "townhalls.csv")) folders.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the printed report the same from run to run.
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Our spot nearest to the reference's, or null when no base has one within reach.
const Base* nearestSpot(const MapAnalysis& map, const ReferenceSpot& reference) {
    const Base* nearest = nullptr;
    // The starting value doubles as the reach: a spot 10 or more away is never taken.
    float best = 10.0f;
    for (const auto& base : map.bases) {
        if (!base->townHall) continue;
        const float apart =
            std::hypot(base->townHall->x - reference.x, base->townHall->y - reference.y);
        if (apart < best) {
            best = apart;
            nearest = base.get();
        }
    }
    return nearest;
}

TEST(TownHallSpots, AgreeWithTheReferenceOnEveryGroundTruthMap) {
    const std::vector<fs::path> folders = referenceFolders();
    if (folders.empty()) GTEST_SKIP() << "no ground truth beside " << mapsDirectory();
    int others = 0, othersWithinACell = 0, othersExact = 0;
    for (const fs::path& folder : folders) {
        const std::string name = folder.filename().string();
        const std::string fileName = name + ".SC2Map";
        // A reference without its map counts as a failure, not a skip, but the remaining folders
        // are still checked.
        if (!fs::exists(fs::path(mapsDirectory()) / fileName)) {
            ADD_FAILURE() << "no map archive for " << folder;
            continue;
        }
        MapAnalysis map(mapsDirectory() + "/", name, fileName, repositorySettings());
        const int loaded = loadAndAnalyseQuietly(map);
        ASSERT_EQ(loaded, 0) << name;
        for (const ReferenceSpot& reference : readReference(folder / "townhalls.csv")) {
            const Base* base = nearestSpot(map, reference);
            // 99 stands for "no spot in reach" and fails both the exact and the one-cell check. A
            // base that nearestSpot returns has its townHall set.
            const float dx = base ? std::fabs(base->townHall->x - reference.x) : 99.0f;
            const float dy = base ? std::fabs(base->townHall->y - reference.y) : 99.0f;
            if (reference.startLocation) {
                EXPECT_TRUE(dx == 0.0f && dy == 0.0f)
                    << name << ": start location (" << reference.x << ", " << reference.y << ")";
                continue;
            }
            ++others;
            // Measured per axis, so a spot off by one cell both ways still counts, though it lies
            // about 1.41 away.
            const bool within = dx <= 1.0f && dy <= 1.0f;
            othersWithinACell += within;
            othersExact += dx == 0.0f && dy == 0.0f;
            if (!within) {
                std::printf("  %s: reference (%.1f, %.1f), ours %s (%.1f, %.1f)\n", name.c_str(),
                            static_cast<double>(reference.x), static_cast<double>(reference.y),
                            base ? "at" : "none near",
                            base ? static_cast<double>(base->townHall->x) : 0.0,
                            base ? static_cast<double>(base->townHall->y) : 0.0);
            }
        }
    }
    std::printf("  %d of %d other bases within one cell of the reference, %d exact\n",
                othersWithinACell, others, othersExact);
    // At least 95 percent, in whole numbers: of 200 bases 190 pass (19000 against 19000) and 189
    // fail. Single misses are only printed above.
    EXPECT_GE(othersWithinACell * 100, others * 95);
}

}  // namespace
