// Every map of ../shared/ground-truth and ../shared/ground-truth-2019 against the grids
// the game itself reports for it:
// layer 1 Ground against the game's pathing grid and layer 5 Buildable against its
// placement grid, compared by that folder's fair-comparison rule. A new folder there
// is measured without a change here.
//
// The rule: over the game's playable rectangle (info.json), leaving out, for both
// grids, the cells within one cell of a unit's footprint (a square of half-side
// radius + 1.5 about the unit) and within four cells of a town hall (half-side 4.5).
// The game's pathing grid blocks the units standing at that moment, its placement grid
// ignores them; our layers stamp footprints of their own shapes, so those cells say
// nothing about the terrain and doodads this measures.
//
// MAPVANE_GROUND_TRUTH_CELLS=FOLDER writes every disagreeing cell of every map to
// FOLDER/<map>.csv (x, y, grid, ours, game), whole-map cells, for looking into causes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game_grids.h"
#include "job/layer_pictures.h"
#include "model/map_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

namespace fs = std::filesystem;

// Percent of compared cells every map must reach.
constexpr double kGroundFloor = 99.9;
constexpr double kBuildableFloor = 99.8;

// Maps held to lower floors, and why: what is left there is terrain, not objects.
struct LowerFloor {
    const char* map;
    double ground, buildable;
    const char* cause;
};
const LowerFloor kLowerFloors[] = {
    {"HardLeadLE", 99.85, 99.8,
     "12 cells beside lone vertices of cliff level 0 inside cliff edges, open in the game; "
     "3 under a logo the map's own mod, which is not known, gives a footprint"},
    {"OxideLE", 99.85, 99.8,
     "pairs of cells on diagonal cliff edges that the cliff rule closes and the game leaves "
     "open, each beside a seam of level 0 vertices"},
    {"WorldofSleepersLE", 99.55, 99.55,
     "68 cells along the rim of unpathable ground, the map's edge and its holes, that the "
     "game closes and no doodad's data covers"},
};

const LowerFloor* lowerFloorOf(const std::string& map) {
    for (const LowerFloor& floor : kLowerFloors) {
        if (map == floor.map) return &floor;
    }
    return nullptr;
}

// A group of touching disagreeing cells, whole-map cells.
struct Region {
    int cells = 0;
    int left = 0, right = 0, bottom = 0, top = 0;
    int openHere = 0;  // cells open in our layer and closed in the game's grid
};

struct Agreement {
    int compared = 0;
    int agreeing = 0;
    int openHere = 0;    // disagreeing cells open in our layer, closed in the game's
    int closedHere = 0;  // disagreeing cells closed in our layer, open in the game's
    Region worst;        // the largest region of disagreeing cells
    double percent() const { return compared ? 100.0 * agreeing / compared : 0.0; }
};

// Disagreement marks per whole-map cell, rows from the bottom: 0 agrees or not
// compared, 1 closed here and open in the game, 2 open here and closed in the game.
using Marks = std::vector<char>;

// The region of 8-touching marked cells that holds `start`; clears their marks.
Region takeRegion(Marks& marks, int width, int height, int start) {
    Region region;
    region.left = region.right = start % width;
    region.bottom = region.top = start / width;
    std::vector<int> stack{start};
    region.openHere += marks[static_cast<std::size_t>(start)] == 2;
    marks[static_cast<std::size_t>(start)] = 0;
    while (!stack.empty()) {
        const int x = stack.back() % width, y = stack.back() / width;
        stack.pop_back();
        ++region.cells;
        region.left = std::min(region.left, x);
        region.right = std::max(region.right, x);
        region.bottom = std::min(region.bottom, y);
        region.top = std::max(region.top, y);
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
                char& mark = marks[static_cast<std::size_t>(ny * width + nx)];
                if (!mark) continue;
                region.openHere += mark == 2;
                mark = 0;
                stack.push_back(ny * width + nx);
            }
        }
    }
    return region;
}

// Compares our layer picture with the game's grid over the game's playable cells,
// leaving out the excluded ones; game cell (x, y) is column x, row height - 1 - y of
// both pictures. Disagreeing cells are written to `cells` when it is open.
Agreement compare(const PngPicture& ours, const Grid& game, const Truth& truth, const char* what,
                  std::ofstream& cells) {
    Agreement result;
    const int width = truth.width;
    Marks marks(game.values.size(), 0);
    const Rectangle& area = truth.playable;
    for (int y = area.bottom; y < area.top; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const std::size_t cell = static_cast<std::size_t>(y * width + x);
            if (truth.excluded[cell]) continue;
            const std::size_t pixel = static_cast<std::size_t>((truth.height - 1 - y) * width + x);
            const bool ourOpen = ours.samples[pixel] == 255;
            const bool gameOpen = game.values[pixel] == 255;
            ++result.compared;
            if (ourOpen == gameOpen) {
                ++result.agreeing;
                continue;
            }
            marks[cell] = ourOpen ? 2 : 1;
            ++(ourOpen ? result.openHere : result.closedHere);
            if (cells.is_open())
                cells << x << ',' << y << ',' << what << ',' << ourOpen << ',' << gameOpen << '\n';
        }
    }
    for (std::size_t cell = 0; cell < marks.size(); ++cell) {
        if (!marks[cell]) continue;
        const Region region = takeRegion(marks, width, truth.height, static_cast<int>(cell));
        if (region.cells > result.worst.cells) result.worst = region;
    }
    return result;
}

void print(const char* what, const Agreement& a) {
    std::printf(
        "  %-9s %6.2f %% of %5d cells agree (%3d open here, %3d closed here); worst region: "
        "%d cells in x %d-%d, y %d-%d (%d open here)\n",
        what, a.percent(), a.compared, a.openHere, a.closedHere, a.worst.cells, a.worst.left,
        a.worst.right, a.worst.bottom, a.worst.top, a.worst.openHere);
}

TEST(GroundTruth, EveryMapsLayersAgreeWithTheGamesPathingAndPlacementGrids) {
    const std::vector<fs::path> folders = truthFolders();
    if (folders.empty()) GTEST_SKIP() << "no ground truth beside " << mapsDirectory();
    const char* cellsFolder = std::getenv("MAPVANE_GROUND_TRUTH_CELLS");
    for (const fs::path& folder : folders) {
        Truth truth;
        const std::unique_ptr<MapAnalysis> loaded = loadTruthMap(folder, truth);
        if (!loaded) continue;
        const MapAnalysis& map = *loaded;
        ASSERT_EQ(map.width, truth.width) << truth.name;
        ASSERT_EQ(map.height, truth.height) << truth.name;
        EXPECT_EQ(map.frame.left, truth.playable.left) << truth.name;
        EXPECT_EQ(map.frame.bottom, truth.playable.bottom) << truth.name;
        EXPECT_EQ(map.frame.left + map.playableWidth, truth.playable.right) << truth.name;
        EXPECT_EQ(map.frame.bottom + map.playableHeight, truth.playable.top) << truth.name;

        std::ofstream cells;
        if (cellsFolder && *cellsFolder) {
            cells.open(fs::path(cellsFolder) / (truth.name + ".csv"));
            cells << "x,y,grid,ours,game\n";
        }
        const Agreement ground =
            compare(layerPicture(map, Ground), truth.pathing, truth, "pathing", cells);
        const Agreement buildable =
            compare(layerPicture(map, Buildable), truth.placement, truth, "placement", cells);
        std::printf("%s\n", truth.name.c_str());
        print("Ground", ground);
        print("Buildable", buildable);
        const LowerFloor* lower = lowerFloorOf(truth.name);
        EXPECT_GE(ground.percent(), lower ? lower->ground : kGroundFloor)
            << truth.name << (lower ? lower->cause : "");
        EXPECT_GE(buildable.percent(), lower ? lower->buildable : kBuildableFloor)
            << truth.name << (lower ? lower->cause : "");
    }
}

}  // namespace
