/*
 * Builds small analysis maps in memory, so that a test can run passes without loading a map file.
 * A test starts from makeOpenMap, closes cells on the pathing layers, appends start locations and
 * resources, and then calls buildGraphs. Cells should be closed before buildGraphs, which works
 * from the layers as they stand. Positions are computed with kHandBuiltFrame, so they fit only
 * maps with that frame.
 */
#include "hand_built_map.h"

#include <gtest/gtest.h>

#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "model/map_point.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

std::unique_ptr<MapAnalysis> makeOpenMap(int width, int height) {
    auto map = std::make_unique<MapAnalysis>("", "hand", "hand.SC2Map", repositorySettings());
    map->frame = kHandBuiltFrame;
    // The margin is 3 cells on the left and 2 on the other sides: a playable width of 10 gives a
    // map width of 15.
    map->width = width + kHandBuiltLeft + 2;
    map->height = height + kHandBuiltBottom + 2;
    map->vertexCountX = map->width + 1;
    map->vertexCountY = map->height + 1;
    map->playableWidth = width;
    map->playableHeight = height;
    map->playableVertexCountX = width + 1;
    map->playableVertexCountY = height + 1;
    map->playableLowCell = fromCell(kHandBuiltFrame, kHandBuiltLeft, kHandBuiltBottom);
    // One past the last playable cell on both axes: with a width of 10 the playable columns are 3
    // to 12, and this is column 13.
    map->playableHighCell =
        fromCell(kHandBuiltFrame, kHandBuiltLeft + width, kHandBuiltBottom + height);
    map->playableLowVertex = fromVertex(kHandBuiltFrame, kHandBuiltLeft, kHandBuiltBottom);
    map->mapEndVertex = fromVertex(kHandBuiltFrame, map->width + 1, map->height + 1);
    map->cliffLevels.assign(static_cast<std::size_t>((width + 1) * (height + 1)), 1);
    map->pathing.assign(static_cast<std::size_t>(width * height * kLayerCount), 1);
    return map;
}

void paintBlocked(MapAnalysis& map, const std::vector<std::string>& rowsNorthFirst) {
    // A failed ASSERT returns from this function only, so the calling test carries on with
    // whatever was painted so far.
    ASSERT_EQ(static_cast<int>(rowsNorthFirst.size()), map.playableHeight);
    for (int row = 0; row < map.playableHeight; ++row) {
        const std::string& text = rowsNorthFirst[static_cast<std::size_t>(row)];
        ASSERT_EQ(static_cast<int>(text.size()), map.playableWidth);
        // Row 0 is the northernmost and so has the highest py: with a height of 4 it paints py 3.
        const int py = map.playableHeight - 1 - row;
        for (int px = 0; px < map.playableWidth; ++px) {
            if (text[static_cast<std::size_t>(px)] == '#') map.setAllLayersCell(px, py, 0);
        }
    }
}

void blockCellOn(MapAnalysis& map, int px, int py, const std::vector<int>& layers) {
    for (int layer : layers) map.setLayerCell(px, py, layer, 0);
}

MapPoint cellCentre(int px, int py) {
    const MapPoint cell = fromPlayableCell(kHandBuiltFrame, px, py);
    return fromMapPosition(kHandBuiltFrame, cell.x, cell.y);
}

StartLocation& addStartLocation(MapAnalysis& map, int px, int py) {
    auto location = std::make_unique<StartLocation>();
    // Assigns only the MapPoint part; the other members stay as make_unique left them.
    static_cast<MapPoint&>(*location) = cellCentre(px, py);
    map.startLocations.push_back(std::move(location));
    // The vector holds pointers, so this reference stays valid when later additions make it grow.
    return *map.startLocations.back();
}

Resource& addResource(MapAnalysis& map, int px, int py, int kind, float amount) {
    auto resource = std::make_unique<Resource>();
    static_cast<MapPoint&>(*resource) = cellCentre(px, py);
    resource->kind = kind;
    resource->amount = amount;
    map.resources.push_back(std::move(resource));
    return *map.resources.back();
}

void buildGraphs(MapAnalysis& map) {
    map.countPassable();
    buildPathGraphs(map);
}

void withOwnSearch(void (*pass)(MapAnalysis&, PathSearch&), MapAnalysis& map) {
    // Each call makes a new search, so no search state carries over from one pass to the next.
    PathSearch search(map);
    pass(map, search);
}
