/*
 * Measures between two cells and presents the result as text or as lines on the image.
 * measureBetween does all the searching and stores points, distances and paths in a Measurement,
 * so measurementLines and drawMeasurementLines can run repeatedly without the queries. A walk that
 * fails is recorded in its WalkFigure rather than reported as an error.
 */
#include "drawing/measurement.h"

#include <cstdio>

#include "analysis/path_graph.h"
#include "analysis/path_queries.h"
#include "analysis/straight_distance.h"
#include "analysis/summary_figures.h"
#include "drawing/drawing_primitives.h"
#include "drawing/pair_readout.h"

namespace mapvane_internal {

namespace {

// Without a node at either end no search is run: the path stays empty, the distance 0 and reached
// keeps its default of true. Readers must therefore test blocked before reached.
WalkFigure walk(const PathQueries& queries, const MapPoint& from, const MapPoint& to, int layer) {
    WalkFigure figure;
    const PathNode* start = nodeAt(queries.map(), from, layer);
    const PathNode* end = nodeAt(queries.map(), to, layer);
    if (!start || !end) {
        figure.blocked = true;
        return figure;
    }
    figure.distance = queries.walk(start, end, layer, figure.path);
    // A distance at or above unreachedDistance means that the search did not get to B, so it must
    // not be shown as a length.
    figure.reached = figure.distance < unreachedDistance;
    return figure;
}

// The formatter is called only for a walk that exists, which keeps the placeholder distances of
// failed walks out of the unit times.
std::string walkLine(const char* label, const WalkFigure& figure,
                     std::string (*line)(float distance)) {
    if (figure.blocked) return std::string(label) + ": - (A or B is blocked)";
    if (!figure.reached) return std::string(label) + ": no path";
    return line(figure.distance);
}

std::string pointText(const char* name, const MapPoint& point) {
    char text[64];
    std::snprintf(text, sizeof text, "%s (%.1f, %.1f)", name, static_cast<double>(point.x),
                  static_cast<double>(point.y));
    return text;
}

}  // namespace

Measurement measureBetween(const PathQueries& queries, const MapCell& a, const MapCell& b) {
    Measurement measurement;
    measurement.from = fromPlayableCell(queries.map().frame, a.column, a.row);
    measurement.to = fromPlayableCell(queries.map().frame, b.column, b.row);
    measurement.air = straightDistance(measurement.from, measurement.to);
    measurement.ground = walk(queries, measurement.from, measurement.to, Ground);
    measurement.cliff = walk(queries, measurement.from, measurement.to, CWalk);
    return measurement;
}

std::vector<std::string> measurementLines(const Measurement& measurement) {
    return {pointText("A", measurement.from) + " to " + pointText("B", measurement.to),
            airLine(measurement.air), walkLine("Ground", measurement.ground, groundLine),
            walkLine("Cliff", measurement.cliff, cliffLine)};
}

void drawMeasurementLines(const Measurement& measurement, const MapSummary& summary,
                          int surfaceHeight) {
    const CellFrame frame = resultImageFrame(summary);
    // The air line needs just its two ends. A blocked walk hands drawPolyline an empty list, and
    // where paths coincide the cliff line is drawn last.
    drawPolyline(mapPositionPixels(frame, {measurement.from, measurement.to}), kAirLineColor,
                 surfaceHeight);
    drawPolyline(mapPositionPixels(frame, measurement.ground.path), kGroundLineColor,
                 surfaceHeight);
    drawPolyline(mapPositionPixels(frame, measurement.cliff.path), kCliffLineColor, surfaceHeight);
}

}  // namespace mapvane_internal
