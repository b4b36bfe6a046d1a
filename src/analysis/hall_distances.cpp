/*
 * Measures two points by straight line and by one path extraction each on Ground and CWalk; the
 * hall variant first checks that both bases have a spot.
 */
#include "analysis/hall_distances.h"

#include "analysis/path_graph.h"
#include "analysis/shortest_paths.h"
#include "analysis/straight_distance.h"

PairFigures measureBetween(MapAnalysis& map, const MapPoint& from, const MapPoint& to) {
    PairFigures figures;
    figures.air = straightDistance(from, to);
    // Nodes are looked up separately for each layer, since a cell can be open on one and closed on
    // the other.
    figures.ground = extractPath(map, nodeAt(map, from, Ground), nodeAt(map, to, Ground), Ground,
                                 figures.groundPath);
    figures.cliff = extractPath(map, nodeAt(map, from, CWalk), nodeAt(map, to, CWalk), CWalk,
                                figures.cliffPath);
    return figures;
}

bool measureHallToHall(MapAnalysis& map, const Base& first, const Base& second,
                       PairFigures& figures) {
    if (!first.hasTownHall || !second.hasTownHall) return false;
    figures = measureBetween(map, first.townHall, second.townHall);
    return true;
}
