#include "analysis/chokes.h"

#include <memory>
#include <vector>

#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "analysis/straight_distance.h"
#include "config/configuration.h"
#include "model/log.h"
#include "model/placed_objects.h"

namespace mapvane_internal {

namespace {

struct Direction {
    int dx;
    int dy;
};

// Pairs of opposite directions, in the order their widths are compared.
constexpr Direction kPassageAxes[4][2] = {
    {{-1, 0}, {+1, 0}},
    {{0, -1}, {0, +1}},
    {{-1, -1}, {+1, +1}},
    {{+1, -1}, {-1, +1}},
};

// The node's own cell is open, so the ray always takes at least one step.
float rayLength(const MapAnalysis& map, const PathNode& node, Direction step) {
    int cx = node.location.playableCellX;
    int cy = node.location.playableCellY;
    while (map.insidePlayable(cx, cy) && map.isOpenCell(cx, cy, GroundThroughResources)) {
        cx += step.dx;
        cy += step.dy;
    }
    const float endX = static_cast<float>(map.frame.left + cx) + 0.5f;
    const float endY = static_cast<float>(map.frame.bottom + cy) + 0.5f;
    return straightDistance(node.location.x, node.location.y, endX, endY);
}

PathNode* startNodeOf(const MapAnalysis& map, const StartLocation& location) {
    return nodeAt(map, location, GroundThroughResources);
}

// Walks the cached path tn -> sn backwards from the node next to sn, examining
// nodes up to the first whose distance from tn is at most half the total.
MapPoint chokeCandidateOnPath(PathSearch& search, const PathNode& tn, const PathNode& sn,
                              const PathNode* g, const StartLocation& other) {
    const MapAnalysis& map = search.map;
    const float total = pathDistance(search, tn, sn, GroundThroughResources);
    const float half = total * 0.5f;
    // Far outside the map: stands for a path without a narrow place.
    MapPoint candidate = fromMapPosition(map.frame, other.x - 1000.0f, other.y - 1000.0f);
    bool found = false;
    float best = unreachedDistance;
    float current = total;
    while (current > half) {
        const float width = passageWidth(map, *g);
        if (found && width > best) break;
        if (getFloatConstant(*map.settings, "chokeDetectionThreshold") > width) {
            candidate = g->location;
            found = true;
            best = width;
        }
        const PathNode* next = nullptr;
        if (g == &tn) {
            current = 0.0f;
        } else {
            next = pathPredecessor(search, tn, *g, GroundThroughResources);
            current = pathDistance(search, tn, *g, GroundThroughResources);
        }
        if (!next) break;
        g = next;
    }
    return candidate;
}

// One candidate per other start location that reaches `self` on GroundThroughResources.
std::vector<MapPoint> chokeCandidates(const MapAnalysis& map, PathSearch& search,
                                      const StartLocation& self) {
    std::vector<MapPoint> candidates;
    for (const std::unique_ptr<StartLocation>& other : map.startLocations) {
        if (other.get() == &self) continue;
        PathNode* tn = startNodeOf(map, *other);
        PathNode* sn = startNodeOf(map, self);
        if (!tn || !sn) {
            const StartLocation& blocked = tn ? self : *other;
            logError("Start location %s is in an unpathable cell.\n", blocked.label.c_str());
            continue;
        }
        if (tn == sn) continue;
        ensureShortestPaths(search, *tn, GroundThroughResources);
        PathNode* next = pathPredecessor(search, *tn, *sn, GroundThroughResources);
        if (!next) continue;
        candidates.push_back(chokeCandidateOnPath(search, *tn, *sn, next, *other));
    }
    return candidates;
}

float cellCentreX(const MapPoint& point) { return static_cast<float>(point.cellX) + 0.5f; }
float cellCentreY(const MapPoint& point) { return static_cast<float>(point.cellY) + 0.5f; }

bool agreesWithLater(const MapAnalysis& map, const std::vector<MapPoint>& candidates,
                     std::size_t i) {
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
        const float apart =
            straightDistance(cellCentreX(candidates[i]), cellCentreY(candidates[i]),
                             cellCentreX(candidates[j]), cellCentreY(candidates[j]));
        if (apart > getFloatConstant(*map.settings, "chokeDetectionAgreement")) return false;
    }
    return true;
}

// The mean cell centre when every pair of candidates agrees; false otherwise.
// No candidate at all (a lone start location, or one nobody reaches) locates nothing.
bool agreedChoke(const MapAnalysis& map, const std::vector<MapPoint>& candidates, MapPoint& choke) {
    if (candidates.empty()) return false;
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!agreesWithLater(map, candidates, i)) return false;
        sumX += cellCentreX(candidates[i]);
        sumY += cellCentreY(candidates[i]);
    }
    const float count = static_cast<float>(candidates.size());
    choke = fromMapPosition(map.frame, sumX / count, sumY / count);
    return true;
}

}  // namespace

float passageWidth(const MapAnalysis& map, const PathNode& node) {
    float narrowest = 0.0f;
    for (int axis = 0; axis < 4; ++axis) {
        const float width = rayLength(map, node, kPassageAxes[axis][0]) +
                            rayLength(map, node, kPassageAxes[axis][1]);
        if (axis == 0 || narrowest > width) narrowest = width;
    }
    return narrowest;
}

void findMainChokes(MapAnalysis& map, PathSearch& search) {
    for (const std::unique_ptr<StartLocation>& self : map.startLocations) {
        const std::vector<MapPoint> candidates = chokeCandidates(map, search, *self);
        MapPoint choke;
        self->mainChoke.reset();
        if (!agreedChoke(map, candidates, choke)) {
            logWarning("Could not locate main choke for start location %s.\n", self->label.c_str());
        } else if (!(choke.x < 0.0f)) {
            // Candidates that agree on no narrow place agree on a point off the map.
            self->mainChoke = choke;
        }
    }
}

}  // namespace mapvane_internal
