// Ramps and chokes against the game's own grids (game_grids.h): every ramp covers
// the slope it lies on, top row to foot, and wherever two regions touch over open
// ground a choke stands between them.
//
// A slope cell of the game is one it lets ground units walk on but not build on,
// whose height differs from a side neighbour's: the slope of a ramp and the flat
// row at its top, which the game does not let anything be built on either.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/ramps.h"
#include "analysis/region_chokes.h"
#include "analysis/regions.h"
#include "game_grids.h"
#include "model/map_analysis.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

namespace fs = std::filesystem;

constexpr double kSlopeShare = 95.0;  // percent of its slope's cells a ramp holds
constexpr int kContactCells = 4;      // cells over which two regions touch with a choke

void findStructure(MapAnalysis& map) {
    std::vector<std::uint8_t> ground = structureGround(map);
    findRamps(map, ground);
    const RegionGrowth growth = findRegions(map, std::move(ground));
    findRegionChokes(map, growth);
}

// The game's slope cells, as playable cell numbers of the map.
std::vector<char> gameSlope(const MapAnalysis& map, const Truth& truth) {
    std::vector<char> slope(static_cast<std::size_t>(map.playableWidth) * map.playableHeight, 0);
    const Rectangle& area = truth.playable;
    for (int y = area.bottom; y < area.top; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (truth.excluded[static_cast<std::size_t>(y * truth.width + x)]) continue;
            if (truth.pathing.at(x, y) != 255 || truth.placement.at(x, y) == 255) continue;
            const int h = truth.heights.at(x, y);
            const bool changes = (x > 0 && truth.heights.at(x - 1, y) != h) ||
                                 (x + 1 < truth.width && truth.heights.at(x + 1, y) != h) ||
                                 (y > 0 && truth.heights.at(x, y - 1) != h) ||
                                 (y + 1 < truth.height && truth.heights.at(x, y + 1) != h);
            const int px = x - map.frame.left, py = y - map.frame.bottom;
            if (changes && map.insidePlayable(px, py)) slope[map.cellIndex(px, py)] = 1;
        }
    }
    return slope;
}

// The eight-connected slope cells reached from a ramp's cells: its slope.
std::vector<int> slopeOf(const MapAnalysis& map, const Ramp& ramp, const std::vector<char>& slope) {
    std::vector<char> seen(slope.size(), 0);
    std::vector<int> cells;
    for (int cell : ramp.cells) {
        if (!slope[static_cast<std::size_t>(cell)] || seen[static_cast<std::size_t>(cell)])
            continue;
        seen[static_cast<std::size_t>(cell)] = 1;
        cells.push_back(cell);
    }
    for (std::size_t head = 0; head < cells.size(); ++head) {
        const int px = cells[head] % map.playableWidth, py = cells[head] / map.playableWidth;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!map.insidePlayable(px + dx, py + dy)) continue;
                const std::size_t next = map.cellIndex(px + dx, py + dy);
                if (!slope[next] || seen[next]) continue;
                seen[next] = 1;
                cells.push_back(static_cast<int>(next));
            }
        }
    }
    return cells;
}

// Pairs of regions and the cells of either along their shared border, where no
// choke joins the pair.
std::map<std::pair<int, int>, int> contactsWithoutChoke(const MapAnalysis& map) {
    const MapStructure& structure = map.structure;
    std::map<std::pair<int, int>, std::set<int>> border;
    for (int py = 0; py < map.playableHeight; ++py) {
        for (int px = 0; px < map.playableWidth; ++px) {
            const int a = structure.regionOfCell[map.cellIndex(px, py)];
            if (!a) continue;
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (!map.insidePlayable(px + dx, py + dy)) continue;
                const int b = structure.regionOfCell[map.cellIndex(px + dx, py + dy)];
                if (!b || b == a) continue;
                auto& cells = border[{std::min(a, b), std::max(a, b)}];
                cells.insert(static_cast<int>(map.cellIndex(px, py)));
                cells.insert(static_cast<int>(map.cellIndex(px + dx, py + dy)));
            }
        }
    }
    std::map<std::pair<int, int>, int> missing;
    for (const auto& entry : border) {
        const std::pair<int, int>& pair = entry.first;
        const std::set<int>& cells = entry.second;
        const bool choked =
            std::any_of(structure.chokes.begin(), structure.chokes.end(), [&](const Choke& choke) {
                return choke.regions[0] == pair.first && choke.regions[1] == pair.second;
            });
        if (!choked && static_cast<int>(cells.size()) >= kContactCells)
            missing[pair] = static_cast<int>(cells.size());
    }
    return missing;
}

TEST(RampSlopes, EveryRampCoversItsSlopeAndEveryContactHasAChoke) {
    const std::vector<fs::path> folders = truthFolders();
    if (folders.empty()) GTEST_SKIP() << "no ground truth beside " << mapsDirectory();
    for (const fs::path& folder : folders) {
        Truth truth;
        const std::unique_ptr<MapAnalysis> loaded = loadTruthMap(folder, truth);
        if (!loaded) continue;
        MapAnalysis& map = *loaded;
        findStructure(map);
        SCOPED_TRACE(truth.name);

        const std::vector<char> slope = gameSlope(map, truth);
        std::vector<double> shares;
        for (const Ramp& ramp : map.structure.ramps) {
            const std::vector<int> cells = slopeOf(map, ramp, slope);
            if (cells.empty()) continue;  // no slope of the game's under it (rocks on it)
            const auto held = std::count_if(cells.begin(), cells.end(), [&](int cell) {
                return map.structure.rampOfCell[static_cast<std::size_t>(cell)] == ramp.number;
            });
            const double share = 100.0 * static_cast<double>(held) / cells.size();
            shares.push_back(share);
            EXPECT_GE(share, kSlopeShare)
                << "ramp " << ramp.number << " at " << ramp.top.x << ", " << ramp.top.y << " holds "
                << held << " of " << cells.size() << " slope cells";
        }
        const auto missing = contactsWithoutChoke(map);
        for (const auto& [pair, cells] : missing) {
            ADD_FAILURE() << "regions " << pair.first << " and " << pair.second << " touch over "
                          << cells << " cells without a choke";
        }
        std::sort(shares.begin(), shares.end());
        std::printf(
            "%-20s %2zu ramps, slope held: least %5.1f %%, median %5.1f %%; "
            "%zu contacts without a choke\n",
            truth.name.c_str(), shares.size(), shares.empty() ? 0.0 : shares.front(),
            shares.empty() ? 0.0 : shares[shares.size() / 2], missing.size());
    }
}

}  // namespace
