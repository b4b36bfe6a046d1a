// Openness: how far an open ground cell lies from the nearest obstacle, as a
// wavefront that starts at the rim of open ground (value 1) and moves inwards one
// sweep at a time over the graph links, adding step costs. A value is fixed in the
// sweep that reaches a cell and never lowered, so this is a sweep-by-sweep value,
// not an exact distance transform.
#pragma once

namespace mapvane_internal {

struct MapAnalysis;

// Fills openness with -1 everywhere, then values layer 0 and sets averageOpenness.
void computeOpenness(MapAnalysis& map);

// The wavefront for one layer (its graph must be built); sets averageOpenness to the
// float mean over the layer's open cells, summed in sweep order and cell order
// within a sweep, or 0 when the layer has no open cell.
void computeLayerOpenness(MapAnalysis& map, int layer);

}  // namespace mapvane_internal
