// The one object per loaded map: names, sizes and playable bounds, cliff levels,
// the seven passability layers, the placed objects and every analysis result.
// It owns all of them.
//
// Every per-cell and per-vertex array covers the playable area only and is
// indexed in playable coordinates, rows from the bottom.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/map_figures.h"
#include "model/map_point.h"
#include "model/map_structure.h"
#include "model/path_layer.h"
#include "model/path_node.h"
#include "model/placed_objects.h"

namespace mapvane_internal {

// The settings a map is loaded and analysed with (config/configuration.h); the map
// holds them without reading them.
struct Configuration;

// The highest cliff level the pictures tell apart; a map's levels above it (none seen)
// are drawn as it.
constexpr int kHighestCliffLevel = 4;

struct MapAnalysis {
    MapAnalysis(std::string directory, std::string baseName, std::string fileName,
                std::shared_ptr<const Configuration> settings);
    MapAnalysis(const MapAnalysis&) = delete;
    MapAnalysis& operator=(const MapAnalysis&) = delete;

    // Never changed: every reader of a setting in loading and analysis reads these, so
    // maps with different settings load at once. Null only for a map that reads no
    // setting (one built by hand in a test of the model).
    const std::shared_ptr<const Configuration> settings;

    // ---- Filled by loading ----
    std::string mapDirectory;  // with its trailing separator
    std::string mapBaseName;   // file name without the extension
    std::string mapFileName;   // file name with the extension
    std::string mapName;       // localized name; the base name when none is found
    std::string fileSafeName;  // mapName made safe for file names (loading/map_name.h)

    MapFrame frame;  // the playable area's corner, for every MapPoint of this map
    int vertexCountX = 0, vertexCountY = 0;  // W + 1, H + 1
    int width = 0, height = 0;               // map size in cells
    int playableVertexCountX = 0, playableVertexCountY = 0;
    int playableWidth = 0, playableHeight = 0;  // cells
    MapPoint playableLowCell;
    MapPoint playableHighCell;
    MapPoint playableLowVertex;
    MapPoint mapEndVertex;

    // Cliff level per playable vertex, playableVertexCountX per row: 0-3 on most maps, 4
    // on maps of the newest editor, which use it for their mains (kHighestCliffLevel).
    // Empty until read.
    std::vector<std::uint8_t> cliffLevels;
    // PathLayer bytes: cell (px, py) layer L at layerSlot(cellIndex(px, py), L).
    std::vector<std::uint8_t> pathing;
    std::array<int, kLayerCount> passableCount{};  // open cells per layer, after loading

    std::vector<std::unique_ptr<StartLocation>> startLocations;
    std::vector<std::unique_ptr<Watchtower>> watchtowers;
    std::vector<std::unique_ptr<Resource>> resources;
    std::vector<MapPoint> destructibleCells;  // one entry per stamped cell, in stamping order
    std::vector<MapPoint> sightBlockerCells;  // cells of line-of-sight blockers, likewise

    // ---- Filled by the analysis ----
    // Path graph (analysis/path_graph.h): per layer, the node index of every playable
    // cell, index x + y * playableWidth, kNoNode where the cell is blocked on that
    // layer; the nodes live in nodeStorage. Read-only once the graph pass has built
    // it: searches keep their state apart (analysis/path_search.h, path_queries.h).
    std::array<std::vector<int>, kLayerCount> cellNodes;
    std::array<std::vector<PathNode*>, kLayerCount> layerNodes;  // in index order
    std::array<std::vector<PathNode>, kLayerCount> nodeStorage;  // sized once, never moves

    std::vector<std::unique_ptr<Base>> bases;  // in creation order
    float totalMinerals = 0.0f;
    float totalGas = 0.0f;

    // Openness per cell and layer, addressed like pathing; -1 where not valued.
    std::vector<float> openness;
    float averageOpenness = 0.0f;

    // Regions, chokes and ramps of the open ground.
    MapStructure structure;

    // The Blink and Siege maps (analysis/jump_rule.h): one value per playable cell,
    // index x + y * playableWidth; 0 where none counts.
    std::vector<float> blinkMap;
    std::vector<float> siegeMap;

    // What every output shows, made by the last pass (model/map_figures.h).
    MapFigures figures;

    // ---- Operations ----
    void countPassable();

    bool insidePlayable(int px, int py) const {
        return px >= 0 && px < playableWidth && py >= 0 && py < playableHeight;
    }
    std::size_t cellIndex(int px, int py) const {
        return static_cast<std::size_t>(px + py * playableWidth);
    }
    // Guarded reads: a cell outside the playable area is an analysis fault (model/log.h).
    bool isOpen(const MapPoint& point, int layer) const;
    bool isOpenCell(int px, int py, int layer) const;
    // Writes outside the playable area are skipped without a message.
    void setLayer(const MapPoint& point, int layer, std::uint8_t value);
    void setAllLayers(const MapPoint& point, std::uint8_t value);
    void setLayerCell(int px, int py, int layer, std::uint8_t value);
    void setAllLayersCell(int px, int py, std::uint8_t value);
    // Clears layers 0, 1, 4, 5, 6; cliff-walking layers stay.
    void blockMovement(const MapPoint& point);
    // Clears layers 5 and 6.
    void blockBuilding(const MapPoint& point);
    // Cliff level at the point's playable vertex; reports and answers 0 outside.
    std::uint8_t cliffLevelAt(const MapPoint& point) const;
};

}  // namespace mapvane_internal
