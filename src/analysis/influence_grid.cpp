/*
 * Turns the start locations' distance grids into one share per cell, by finding the two smallest
 * distances at that cell and weighing them against each other.
 */
#include "analysis/influence_grid.h"

#include "analysis/shortest_paths.h"

namespace mapvane_internal {

namespace {

float shareOf(const std::vector<StartDistanceGrid>& starts, std::size_t cell) {
    float nearest = unreachedDistance;
    float next = unreachedDistance;
    for (const StartDistanceGrid& start : starts) {
        const float d = start.distances[cell];
        // The old nearest must move down to next before it is overwritten. A tie fails this test
        // and lands in next, giving 50.
        if (d < nearest) {
            next = nearest;
            nearest = d;
        } else if (d < next) {
            next = d;
        }
    }
    if (!(nearest < unreachedDistance)) return kNoShare;
    if (!(next < unreachedDistance)) return 100.0f;
    const float total = nearest + next;
    // Distances 10 and 30 give 100 * 30 / 40 = 75; two zeros would divide by zero, hence the 50.
    return total > 0.0f ? 100.0f * next / total : 50.0f;
}

}  // namespace

std::vector<float> groundShareGrid(const std::vector<StartDistanceGrid>& starts,
                                   std::size_t cells) {
    std::vector<float> grid(cells, kNoShare);
    for (std::size_t cell = 0; cell < cells; ++cell) grid[cell] = shareOf(starts, cell);
    return grid;
}

}  // namespace mapvane_internal
