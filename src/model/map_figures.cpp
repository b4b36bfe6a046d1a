/*
 * Finds pairs by kind and tallies resources with linear scans that only read their arguments; a
 * pair is handed back as a pointer into figures.pairs or an index of it.
 */
#include "model/map_figures.h"

namespace mapvane_internal {

const mapvane::Pair* closestPair(const MapFigures& figures, const std::string& kind) {
    const mapvane::Pair* closest = nullptr;
    for (const mapvane::Pair& pair : figures.pairs) {
        // With ground distances 50, 40 and 40 the second pair stays chosen, as an equal one is not
        // less.
        if (pair.kind == kind && (!closest || pair.distances.ground < closest->distances.ground))
            closest = &pair;
    }
    return closest;
}

int pairCount(const MapFigures& figures, const std::string& kind) {
    int count = 0;
    for (const mapvane::Pair& pair : figures.pairs) count += pair.kind == kind ? 1 : 0;
    return count;
}

int pairIndex(const MapFigures& figures, const std::string& kind, int place) {
    for (std::size_t i = 0; i < figures.pairs.size(); ++i) {
        if (figures.pairs[i].kind != kind) continue;
        // Only pairs of the kind count down: for main, main, natural, natural, place 1 of natural
        // gives index 3.
        if (place-- == 0) return static_cast<int>(i);
    }
    return -1;
}

ResourceCounts resourceCounts(const std::vector<mapvane::Resource>& resources) {
    ResourceCounts counts;
    for (const mapvane::Resource& resource : resources) {
        if (resource.kind == "mineral") ++counts.minerals;
        if (resource.kind == "richMineral") ++counts.richMinerals;
        if (resource.kind == "geyser") ++counts.geysers;
        if (resource.kind == "richGeyser") ++counts.richGeysers;
    }
    return counts;
}

}  // namespace mapvane_internal
