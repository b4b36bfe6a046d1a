// The archive's "Objects" file: start locations, watchtowers, resources, and the
// stamp requests and block-pathing points that footprint stamping consumes.
#pragma once

#include <string>
#include <vector>

#include <StormLib.h>

#include "job/map_analysis.h"
#include "job/map_point.h"

struct StampRequest {
    MapPoint position;  // fromMapPosition of the object's x and y
    float rotation = 0.0f;  // facing in degrees
    std::string kind;       // footprint kind
    std::string typeName;   // doodad type or unit type
};

// Work left for stampFootprints; touched only by the loading worker.
extern std::vector<StampRequest> pendingStamps;
extern std::vector<MapPoint> pendingBlockPathingPoints;

// 0 on success, -1 on failure (nothing is appended to the pending lists then).
int readPlacedObjects(MapAnalysis& map, HANDLE archive);
