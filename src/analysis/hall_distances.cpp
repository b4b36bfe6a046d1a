/*
 * Measures how far apart two map points are by air and by shortest walk on two path layers,
 * gathering distances and routes in one PairFigures. The hall variant only checks that both spots
 * exist before handing them on.
 */
#include "analysis/hall_distances.h"

#include "analysis/path_graph.h"
#include "analysis/path_queries.h"
#include "analysis/straight_distance.h"

PairFigures measureBetween(const PathQueries& queries, const MapPoint& from, const MapPoint& to) {
    const MapAnalysis& map = queries.map();
    PairFigures figures;
    figures.air = straightDistance(from, to);
    // Nodes are looked up per layer, since the same point can be open on one and closed on the
    // other.
    figures.ground = queries.walk(nodeAt(map, from, Ground), nodeAt(map, to, Ground), Ground,
                                  figures.groundPath);
    figures.cliff =
        queries.walk(nodeAt(map, from, CWalk), nodeAt(map, to, CWalk), CWalk, figures.cliffPath);
    return figures;
}

bool measureHallToHall(const PathQueries& queries, const Base& first, const Base& second,
                       PairFigures& figures) {
    if (!first.hasTownHall || !second.hasTownHall) return false;
    figures = measureBetween(queries, first.townHall, second.townHall);
    return true;
}
