// What the analysis job publishes for the viewer: the results of one map and their
// summary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/map_analysis.h"
#include "model/map_point.h"
#include "model/placed_objects.h"

namespace mapvane_internal {

class PathQueries;

struct AnalysisResults {
    std::unique_ptr<MapAnalysis> currentMap;  // owns the map; the rest points into it
    // The path queries on currentMap (analysis/path_queries.h) that the window's
    // measuring tool asks; made by the window's job when it publishes the map
    // (resultsOf leaves it null), and destroyed before the map.
    std::shared_ptr<const PathQueries> pathQueries;
    int playableWidth = 0;
    int playableHeight = 0;
    const std::uint8_t* cliffLevels = nullptr;  // one byte per playable vertex
    const std::uint8_t* pathing = nullptr;      // seven layer bytes per playable cell
    const float* openness = nullptr;            // seven floats per playable cell
    const float* blinkMap = nullptr;            // one float per playable cell; null: none
    const float* siegeMap = nullptr;
    std::vector<StartLocation*> startLocations;
    std::vector<Watchtower*> watchtowers;
    std::vector<const MapPoint*> destructibleCells;
    std::vector<Base*> bases;
    float totalMinerals = 0.0f;
    float totalGas = 0.0f;
};

struct MapSummary {
    int playableWidth = 0;
    int playableHeight = 0;
    const std::uint8_t* cliffLevels = nullptr;
    MapPoint playableLowVertex;
    float averageOpenness = 0.0f;  // mean openness of GroundNoDestructibles
    std::string mapName;
    // Set only when the last job's load failed, and then alone: the dropped file's
    // name and why the load ended (the last warning or error the load wrote).
    std::string failedFileName;
    std::string failureReason;
};

// What the window shows: one published record, built by publish (job/analysis_job.h)
// and reset by assignment. Written only by the worker, read by the main thread only while
// resultsReady is true (job/analysis_job.h).
struct PublishedResults {
    AnalysisResults analysisResults;
    MapSummary mapSummary;
};
extern PublishedResults published;

// The results of an analysed map as the viewer reads them, owning the map; what the
// batch draws its pictures from.
AnalysisResults resultsOf(std::unique_ptr<MapAnalysis> map);
// The summary of results that hold a map.
MapSummary summaryOf(const AnalysisResults& results);

}  // namespace mapvane_internal
