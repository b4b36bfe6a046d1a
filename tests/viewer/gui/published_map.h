// One shared map analysed in the test's own process with the program's settings,
// as the window publishes it: what the window must show is worked out from it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/jump_grid.h"
#include "analysis/summary_figures.h"
#include "drawing/cell_frame.h"
#include "drawing/heat_map.h"
#include "model/analysis_results.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

// One map as the program publishes it, analysed in this process.
struct PublishedMap {
    std::unique_ptr<MapAnalysis> map;
    MapSummary summary;
    CellFrame frame;  // where the map lies in the result image
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<BasePair> mains;
    std::vector<BasePair> naturals;

    bool open(int i, int j) const { return map->isOpenCell(i, j, GroundNoDestructibles); }
    float openness(int i, int j) const {
        return map->openness[map->cellIndex(i, j) * kLayerCount + GroundNoDestructibles];
    }
    int cliffLevel(int i, int j) const {
        return map->cliffLevels[static_cast<std::size_t>(i + j * (map->playableWidth + 1))];
    }
    PathingGrid grid() const {
        return PathingGrid{map->pathing.data(), map->playableWidth, map->playableHeight};
    }
    // The first cell, column by column, that `wanted` accepts; (-1, -1) if none.
    std::pair<int, int> findCell(const std::function<bool(int, int)>& wanted) const {
        for (int i = 1; i < map->playableWidth - 1; ++i) {
            for (int j = 1; j < map->playableHeight - 1; ++j) {
                if (wanted(i, j)) return {i, j};
            }
        }
        return {-1, -1};
    }
};

// None when the map is not there or does not load.
std::unique_ptr<PublishedMap> analysePublishedMap(const std::string& name);
