// The main-ramp walls of every map of ../shared/ground-truth and ground-truth-2019 on
// the grids the game itself reports for it. A wall we find stands on the game's
// placement grid and, standing, keeps the game's pathing grid from leading from
// below the ramp to the start location; without it the way is open. Where we find
// none, the game's grids admit none either: no two 2 x 2 and one 3 x 3 footprint,
// anywhere on the main's side within kWallWindowReach - 3 cells of the ramp's top and
// placeable there, closes the ramp on the game's pathing grid, and the search says it
// tried every combination. (Honorgrounds' four mains open six cells on each axis
// onto their ramps: three supply and one production building close them, these three
// do not.) Diagonal steps follow the corner rule of corner_rule.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/corner_rule.h"
#include "analysis/main_ramp.h"
#include "analysis/walls.h"
#include "game_grids.h"
#include "model/map_analysis.h"
#include "support/quiet_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

namespace fs = std::filesystem;

// How far from the start location's cell the walk must come to reach it (its town
// hall closes the nearer cells on the game's pathing grid of the recording's own main).
constexpr int kStartRing = 6;
// The fill of the exhaustive check keeps to this many cells about the ramp's top.
constexpr int kCheckReach = kWallWindowReach + 2;

struct GameCell {
    int x = 0, y = 0;  // whole-map cell
};

GameCell gameCell(const MapAnalysis& map, int playableCell) {
    return {map.frame.left + playableCell % map.playableWidth,
            map.frame.bottom + playableCell / map.playableWidth};
}

// The game's grids with some cells closed by wall buildings, whole-map cells.
class GameGround {
  public:
    explicit GameGround(const Truth& truth) : game(truth), built(cellCount(), 0) {}

    bool open(int x, int y) const {
        return x >= 0 && y >= 0 && x < game.width && y < game.height && game.pathing.at(x, y) > 0;
    }
    bool free(int x, int y) const { return open(x, y) && !built[index(x, y)]; }
    bool placeable(int x, int y) const { return open(x, y) && game.placement.at(x, y) > 0; }
    void build(int x, int y, char value) { built[index(x, y)] = value; }

    // Whether a walk from the seeds reaches a cell the target accepts, keeping to the
    // cells the bound accepts.
    template <typename Target, typename Bound>
    bool walks(const std::vector<GameCell>& seeds, Target target, Bound bound) const {
        std::vector<char> seen(cellCount(), 0);
        std::vector<GameCell> frontier;
        for (const GameCell& seed : seeds) {
            if (!free(seed.x, seed.y) || seen[index(seed.x, seed.y)]) continue;
            seen[index(seed.x, seed.y)] = 1;
            frontier.push_back(seed);
        }
        while (!frontier.empty()) {
            const GameCell at = frontier.back();
            frontier.pop_back();
            if (target(at.x, at.y)) return true;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = at.x + dx, ny = at.y + dy;
                    if (!free(nx, ny) || !bound(nx, ny) || seen[index(nx, ny)]) continue;
                    if (dx != 0 && dy != 0 &&
                        !diagonalStepOpen(free(nx, at.y), free(at.x, ny), open(nx, at.y),
                                          open(at.x, ny))) {
                        continue;
                    }
                    seen[index(nx, ny)] = 1;
                    frontier.push_back({nx, ny});
                }
            }
        }
        return false;
    }

  private:
    std::size_t cellCount() const { return static_cast<std::size_t>(game.width * game.height); }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(x + y * game.width); }

    const Truth& game;
    std::vector<char> built;
};

// A footprint by its lower-left whole-map cell.
struct Footprint {
    int left = 0, bottom = 0, size = 0;
};

bool overlap(const Footprint& a, const Footprint& b) {
    return a.left < b.left + b.size && b.left < a.left + a.size && a.bottom < b.bottom + b.size &&
           b.bottom < a.bottom + a.size;
}

void stamp(GameGround& ground, const Footprint& footprint, char value) {
    for (int dy = 0; dy < footprint.size; ++dy) {
        for (int dx = 0; dx < footprint.size; ++dx)
            ground.build(footprint.left + dx, footprint.bottom + dy, value);
    }
}

struct RampOnGame {
    GameCell top;                 // the cell of the top's centre
    std::vector<GameCell> below;  // the ramp's bottom cells
    std::vector<char> mainSide;   // per whole-map cell
    int width = 0;
    bool onMainSide(int x, int y) const {
        return x >= 0 && y >= 0 && mainSide[static_cast<std::size_t>(x + y * width)];
    }
};

RampOnGame rampOnGame(const MapAnalysis& map, const MainRamp& ramp, const Truth& truth) {
    RampOnGame game;
    game.top = {map.frame.left + ramp.top.playableCellX, map.frame.bottom + ramp.top.playableCellY};
    for (int cell : ramp.bottomCells) game.below.push_back(gameCell(map, cell));
    game.width = truth.width;
    game.mainSide.assign(static_cast<std::size_t>(truth.width * truth.height), 0);
    for (int cell = 0; cell < static_cast<int>(ramp.mainSide.size()); ++cell) {
        if (!ramp.mainSide[static_cast<std::size_t>(cell)]) continue;
        const GameCell at = gameCell(map, cell);
        game.mainSide[static_cast<std::size_t>(at.x + at.y * truth.width)] = 1;
    }
    return game;
}

int chebyshev(int x, int y, const GameCell& from) {
    return std::max(std::abs(x - from.x), std::abs(y - from.y));
}

// Every footprint of the size on the game's placement grid and the main's side, whole
// within `reach` cells of the top.
std::vector<Footprint> footprintsNearTop(const GameGround& ground, const RampOnGame& ramp, int size,
                                         int reach) {
    std::vector<Footprint> found;
    for (int bottom = ramp.top.y - reach; bottom + size - 1 <= ramp.top.y + reach; ++bottom) {
        for (int left = ramp.top.x - reach; left + size - 1 <= ramp.top.x + reach; ++left) {
            bool fits = true;
            for (int dy = 0; dy < size && fits; ++dy) {
                for (int dx = 0; dx < size && fits; ++dx) {
                    fits = ground.placeable(left + dx, bottom + dy) &&
                           ramp.onMainSide(left + dx, bottom + dy);
                }
            }
            if (fits) found.push_back({left, bottom, size});
        }
    }
    return found;
}

// Whether any two supply and one production footprint near the top close the ramp on
// the game's grids: no walk from below it reaches the main's side beyond the reach of
// the footprints (within kCheckReach of the top), nor, over the whole map, the start
// location's cell `home`.
bool gameAdmitsAWall(GameGround& ground, const RampOnGame& ramp, const GameCell& home) {
    const int reach = kWallWindowReach - 3;
    const std::vector<Footprint> supply = footprintsNearTop(ground, ramp, 2, reach);
    const std::vector<Footprint> production = footprintsNearTop(ground, ramp, 3, reach);
    auto beyond = [&](int x, int y) {
        return ramp.onMainSide(x, y) && chebyshev(x, y, ramp.top) > reach;
    };
    auto near = [&](int x, int y) { return chebyshev(x, y, ramp.top) <= kCheckReach; };
    auto atHome = [&](int x, int y) { return chebyshev(x, y, home) <= kStartRing; };
    auto anywhere = [](int, int) { return true; };
    for (std::size_t a = 0; a < supply.size(); ++a) {
        for (std::size_t b = a + 1; b < supply.size(); ++b) {
            if (overlap(supply[a], supply[b])) continue;
            for (const Footprint& big : production) {
                if (overlap(big, supply[a]) || overlap(big, supply[b])) continue;
                for (const Footprint* footprint : {&supply[a], &supply[b], &big})
                    stamp(ground, *footprint, 1);
                const bool closes = !ground.walks(ramp.below, beyond, near) &&
                                    !ground.walks(ramp.below, atHome, anywhere);
                for (const Footprint* footprint : {&supply[a], &supply[b], &big})
                    stamp(ground, *footprint, 0);
                if (closes) {
                    std::printf(
                        "    the game's grids close it: supply (%d, %d), (%d, %d), "
                        "production (%d, %d), lower-left cells\n",
                        supply[a].left, supply[a].bottom, supply[b].left, supply[b].bottom,
                        big.left, big.bottom);
                    return true;
                }
            }
        }
    }
    return false;
}

Footprint footprintOf(const MapAnalysis& map, const WallBuilding& building) {
    int left = 1 << 30, bottom = 1 << 30;
    for (int cell : footprintCells(map, building)) {
        const GameCell at = gameCell(map, cell);
        left = std::min(left, at.x);
        bottom = std::min(bottom, at.y);
    }
    return {left, bottom, building.size};
}

void checkStart(const MapAnalysis& map, const StartLocation& start, const Truth& truth) {
    const MainRamp ramp = findMainRamp(map, start);
    if (!ramp.found) return;
    GameGround ground(truth);
    const RampOnGame game = rampOnGame(map, ramp, truth);
    const GameCell home = {map.frame.left + start.playableCellX,
                           map.frame.bottom + start.playableCellY};
    auto atHome = [&](int x, int y) { return chebyshev(x, y, home) <= kStartRing; };
    auto anywhere = [](int, int) { return true; };
    ASSERT_TRUE(ground.walks(game.below, atHome, anywhere)) << "the ramp leads to the main";
    if (!start.mainRampWall) {
        std::printf("  %s %s: no wall (%s)\n", truth.name.c_str(), start.label.c_str(),
                    start.mainRampWallReason.c_str());
        EXPECT_FALSE(gameAdmitsAWall(ground, game, home));
        EXPECT_EQ(start.mainRampWallReason, "no combination closes it");
        return;
    }
    const Wall& wall = *start.mainRampWall;
    for (const WallBuilding& building : wall.buildings) {
        const Footprint footprint = footprintOf(map, building);
        for (int dy = 0; dy < footprint.size; ++dy) {
            for (int dx = 0; dx < footprint.size; ++dx) {
                EXPECT_TRUE(ground.placeable(footprint.left + dx, footprint.bottom + dy))
                    << "(" << footprint.left + dx << ", " << footprint.bottom + dy << ")";
            }
        }
        stamp(ground, footprint, 1);
    }
    EXPECT_EQ(ground.walks(game.below, atHome, anywhere), !wall.closed);
}

TEST(MainRampWallTruth, WallsCloseTheGamesGridsAndNoneIsMissedThere) {
    const std::vector<fs::path> folders = truthFolders();
    if (folders.empty()) GTEST_SKIP() << "no ground truth beside " << mapsDirectory();
    for (const fs::path& folder : folders) {
        Truth truth;
        const std::unique_ptr<MapAnalysis> loaded = loadTruthMap(folder, truth, true);
        if (!loaded) continue;
        const MapAnalysis& map = *loaded;
        for (const auto& start : map.startLocations) {
            SCOPED_TRACE(truth.name + " " + start->label);
            checkStart(map, *start, truth);
        }
    }
}

}  // namespace
