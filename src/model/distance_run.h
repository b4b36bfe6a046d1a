// A distances-only search from one source that stops once the nodes asked about are
// settled and goes on from there when asked about more: Dial's method with buckets
// one distance unit wide, a ring of kDistanceBuckets of them.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace mapvane_internal {

// Every step costs at least 1 and at most sqrt 5 (< 3), so a node settled from bucket
// b queues its neighbours in buckets b + 1 to b + 3 and four buckets in a ring suffice.
constexpr int kDistanceBuckets = 4;

// Memory: 5 bytes per node of the layer, and 4 bytes per queued entry (a node is
// queued once per lowering of its key).
struct DistanceRun {
    int source = -1;               // node index; -1 until started
    std::vector<float> distances;  // by node index: final once the node's bucket is reached
    std::vector<char> settled;     // by node index: 1 once its links are relaxed
    std::array<std::vector<int>, kDistanceBuckets> buckets;  // bucket b % 4: keys in [b, b + 1)
    int bucket = 0;                // the bucket being emptied; lower ones are empty
    std::size_t nextEntry = 0;     // position in that bucket of the next entry to settle
    std::size_t queued = 0;        // entries in the ring not yet taken
    std::size_t settledCount = 0;  // nodes settled so far
};

}  // namespace mapvane_internal
