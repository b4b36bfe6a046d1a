// What a search that stopped at a radius established: the nodes it extracted before
// the first key at or above the radius, with their final distances.
#pragma once

#include <vector>

namespace mapvane_internal {

struct BoundedPaths {
    float radius = 0.0f;  // the search stopped at the first key >= radius; 0 when never run
    std::vector<int> nodeIndices;  // ascending node indices
    std::vector<float> distances;  // distance of each node in nodeIndices, all below radius
};

}  // namespace mapvane_internal
