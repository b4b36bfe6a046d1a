// PersephoneAIE against the grids the game itself reports for it (../shared/ground-truth):
// layer 1 Ground against the game's pathing grid and layer 5 Buildable against its
// placement grid, over the game's playable cells.
//
// The game's pathing grid also blocks the units standing at that moment (every
// resource, rock and the two town halls), which our Ground blocks by footprints of
// their own shape; so cells within one cell of a unit's footprint, and within four
// cells of a town hall, are left out of the first figure. The game's placement grid
// ignores units, while Buildable forbids building on resources; so resource cells are
// left out of the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "job/layer_pictures.h"
#include "model/map_analysis.h"
#include "support/test_paths.h"

namespace {

// A grey picture as read from a PGM file: rows top first, as the layer pictures.
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<int> values;
    int at(int column, int row) const {
        return values[static_cast<std::size_t>(row * width + column)];
    }
};

// Plain-text PGM ("P2"), comments allowed.
bool readPgm(const std::string& path, Grid& grid) {
    std::ifstream in(path);
    std::stringstream tokens;
    for (std::string line; std::getline(in, line);) tokens << line.substr(0, line.find('#')) << ' ';
    std::string magic;
    int maximum = 0;
    tokens >> magic >> grid.width >> grid.height >> maximum;
    if (magic != "P2" || grid.width <= 0 || grid.height <= 0) return false;
    grid.values.resize(static_cast<std::size_t>(grid.width * grid.height));
    for (int& value : grid.values) tokens >> value;
    return static_cast<bool>(tokens);
}

struct Unit {
    std::string name;
    float x = 0.0f, y = 0.0f, radius = 0.0f;
};

std::vector<Unit> readUnits(const std::string& path) {
    std::ifstream in(path);
    std::vector<Unit> units;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        Unit unit;
        if (fields >> unit.name >> unit.x >> unit.y >> unit.radius) units.push_back(unit);
    }
    return units;
}

bool isMineralField(const Unit& unit) {
    return unit.name.find("MineralField") != std::string::npos;
}
bool isGeyser(const Unit& unit) { return unit.name.find("Geyser") != std::string::npos; }
bool isTownHall(const Unit& unit) {
    return unit.name == "CommandCenter" || unit.name == "Hatchery" || unit.name == "Nexus";
}

// Whole-map cells a unit stands on: mineral fields 2 x 1, geysers 3 x 3 and town halls
// 5 x 5 about their position; any other unit the cells whose centres lie within its
// radius across and up, and at least the cell holding its position.
std::vector<std::pair<int, int>> footprintOf(const Unit& unit) {
    const int cx = static_cast<int>(std::floor(unit.x));
    const int cy = static_cast<int>(std::floor(unit.y));
    std::vector<std::pair<int, int>> cells;
    if (isMineralField(unit)) return {{cx - 1, cy}, {cx, cy}};
    const int half = isGeyser(unit) ? 1 : isTownHall(unit) ? 2 : -1;
    if (half >= 0) {
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) cells.push_back({cx + dx, cy + dy});
        }
        return cells;
    }
    cells.push_back({cx, cy});
    const int reach = static_cast<int>(std::ceil(unit.radius)) + 1;
    for (int y = cy - reach; y <= cy + reach; ++y) {
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (std::fabs(x + 0.5f - unit.x) < unit.radius &&
                std::fabs(y + 0.5f - unit.y) < unit.radius) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

// Marks, in a whole-map mask, every cell within `margin` cells (across, up or
// diagonally) of the given cells.
void markAround(std::vector<char>& mask, int width, int height,
                const std::vector<std::pair<int, int>>& cells, int margin) {
    for (const auto& [x, y] : cells) {
        for (int my = y - margin; my <= y + margin; ++my) {
            for (int mx = x - margin; mx <= x + margin; ++mx) {
                if (mx >= 0 && mx < width && my >= 0 && my < height)
                    mask[static_cast<std::size_t>(my * width + mx)] = 1;
            }
        }
    }
}

// The game's playable area on this map, whole-map cells, right and top exclusive.
constexpr int kGameLeft = 18, kGameBottom = 18, kGameRight = 142, kGameTop = 162;

// A group of touching disagreeing cells, whole-map cells.
struct Region {
    int cells = 0;
    int left = 0, right = 0, bottom = 0, top = 0;
    int openHere = 0;  // cells open in our layer and closed in the game's grid
};

struct Agreement {
    int compared = 0;
    int agreeing = 0;
    Region worst;  // the largest region of disagreeing cells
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

// Compares our layer picture with the game's grid over its playable cells, leaving out
// the cells of `excluded`; game cell (x, y) is column x, row height - 1 - y of both.
Agreement compare(const PngPicture& ours, const Grid& game, const std::vector<char>& excluded) {
    Agreement result;
    const int width = game.width;
    Marks marks(game.values.size(), 0);
    for (int y = kGameBottom; y < kGameTop; ++y) {
        for (int x = kGameLeft; x < kGameRight; ++x) {
            const std::size_t cell = static_cast<std::size_t>(y * width + x);
            if (excluded[cell]) continue;
            const int row = game.height - 1 - y;
            const bool ourOpen = ours.samples[static_cast<std::size_t>(row * width + x)] == 255;
            const bool gameOpen = game.at(x, row) == 255;
            ++result.compared;
            if (ourOpen == gameOpen) {
                ++result.agreeing;
            } else {
                marks[cell] = ourOpen ? 2 : 1;
            }
        }
    }
    for (std::size_t cell = 0; cell < marks.size(); ++cell) {
        if (!marks[cell]) continue;
        const Region region = takeRegion(marks, width, game.height, static_cast<int>(cell));
        if (region.cells > result.worst.cells) result.worst = region;
    }
    return result;
}

void print(const char* what, const Agreement& a) {
    std::printf(
        "%s: %.2f %% of %d cells agree; worst region: %d cells in x %d-%d, y %d-%d "
        "(%d open here, closed in the game)\n",
        what, a.percent(), a.compared, a.worst.cells, a.worst.left, a.worst.right, a.worst.bottom,
        a.worst.top, a.worst.openHere);
}

TEST(GroundTruth, PersephoneLayersAgreeWithTheGamesPathingAndPlacementGrids) {
    const std::string truth = mapsDirectory() + "/../ground-truth/PersephoneAIE";
    const std::string mapPath = realMapPath("PersephoneAIE");
    if (!std::filesystem::exists(truth + "/units.csv") || !std::filesystem::exists(mapPath)) {
        GTEST_SKIP() << "no ground truth at " << truth;
    }
    Grid pathing, placement;
    ASSERT_TRUE(readPgm(truth + "/pathing.pgm", pathing));
    ASSERT_TRUE(readPgm(truth + "/placement.pgm", placement));
    const std::vector<Unit> units = readUnits(truth + "/units.csv");
    ASSERT_FALSE(units.empty());

    useRepositorySettings();
    MapAnalysis map(mapsDirectory() + "/", "PersephoneAIE", "PersephoneAIE.SC2Map");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int loaded = map.load();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 0);
    ASSERT_EQ(map.width, pathing.width);
    ASSERT_EQ(map.height, pathing.height);

    const int width = pathing.width, height = pathing.height;
    std::vector<char> nearUnits(pathing.values.size(), 0);
    std::vector<char> onResources(pathing.values.size(), 0);
    for (const Unit& unit : units) {
        markAround(nearUnits, width, height, footprintOf(unit), isTownHall(unit) ? 4 : 1);
        if (isMineralField(unit) || isGeyser(unit)) {
            markAround(onResources, width, height, footprintOf(unit), 0);
        }
    }
    const Agreement ground = compare(layerPicture(map, Ground), pathing, nearUnits);
    const Agreement buildable = compare(layerPicture(map, Buildable), placement, onResources);
    print("Ground against pathing.pgm", ground);
    print("Buildable against placement.pgm", buildable);
    EXPECT_GE(ground.percent(), 99.5);
    EXPECT_GE(buildable.percent(), 99.5);
}

}  // namespace
