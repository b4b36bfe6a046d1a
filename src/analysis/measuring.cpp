/*
 * Measures the way between two ends as an air line, a Ground walk and a CWalk walk, each with its
 * travel times. An ends function first picks the points and the nodes for each layer, then measure
 * or measureDistances runs the walks, and distancesOf adds the times. Base ends may fall back to
 * an entry node, while point ends may not.
 */
#include "analysis/measuring.h"

#include "analysis/path_graph.h"
#include "analysis/path_search.h"
#include "analysis/shortest_paths.h"
#include "analysis/straight_distance.h"
#include "analysis/summary_figures.h"

namespace mapvane_internal {

Measured measure(PathSearch& search, const MeasureEnds& ends) {
    Measured measured;
    measured.routes.from = ends.from;
    measured.routes.to = ends.to;
    // extractPath returns the length and writes the route into its last argument, so one call
    // serves both.
    const float ground =
        extractPath(search, ends.groundFrom, ends.groundTo, Ground, measured.routes.ground);
    const float cliff =
        extractPath(search, ends.cliffFrom, ends.cliffTo, CWalk, measured.routes.cliff);
    measured.distances = distancesOf(straightDistance(ends.from, ends.to), ground, cliff);
    return measured;
}

// Must take the same ends and layers as measure, so that a distance is the same with or without
// its route.
mapvane::Distances measureDistances(PathSearch& search, const MeasureEnds& ends) {
    const float ground = walkDistance(search, ends.groundFrom, ends.groundTo, Ground);
    const float cliff = walkDistance(search, ends.cliffFrom, ends.cliffTo, CWalk);
    return distancesOf(straightDistance(ends.from, ends.to), ground, cliff);
}

MeasureEnds pointEnds(const MapAnalysis& map, const MapPoint& from, const MapPoint& to) {
    return MeasureEnds{from,
                       to,
                       nodeAt(map, from, Ground),
                       nodeAt(map, to, Ground),
                       nodeAt(map, from, CWalk),
                       nodeAt(map, to, CWalk)};
}

PathNode* pairEndNode(const MapAnalysis& map, const Base& base, int layer) {
    if (PathNode* own = nodeAt(map, base.location, layer)) return own;
    PathNode* nearest = nullptr;
    float nearestOffset = 0.0f;
    for (const auto& [entry, offset] : base.entryNodes[static_cast<std::size_t>(layer)]) {
        // The null test lets the first entry in whatever its offset, and the strict comparison
        // keeps the earlier of equals: offsets 3, 2.5, 2.5 choose the second.
        if (nearest == nullptr || offset < nearestOffset) {
            nearest = entry;
            nearestOffset = offset;
        }
    }
    return nearest;
}

MeasureEnds basePairEnds(const MapAnalysis& map, const Base& first, const Base& second) {
    return MeasureEnds{first.location,
                       second.location,
                       pairEndNode(map, first, Ground),
                       pairEndNode(map, second, Ground),
                       pairEndNode(map, first, CWalk),
                       pairEndNode(map, second, CWalk)};
}

mapvane::Distances distancesOf(float air, float ground, float cliff) {
    mapvane::Distances distances{
        air, ground, cliff, overlordSeconds(air), probeSeconds(ground), reaperSeconds(cliff)};
    // The Faster times are derived from the Normal ones just filled in, so they have to come after
    // them.
    distances.overlordSecondsFaster = fasterSeconds(distances.overlordSeconds);
    distances.probeSecondsFaster = fasterSeconds(distances.probeSeconds);
    distances.reaperSecondsFaster = fasterSeconds(distances.reaperSeconds);
    return distances;
}

Measured measureBases(PathSearch& search, const Base& first, const Base& second) {
    return measure(search, basePairEnds(search.map, first, second));
}

Measured measureBases(const MapAnalysis& map, const Base& first, const Base& second) {
    // This search lives for one call, so no run is reused by the next one.
    PathSearch search(map);
    return measureBases(search, first, second);
}

}  // namespace mapvane_internal
