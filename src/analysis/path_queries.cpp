/*
 * Answers distance and route questions between two nodes from a small cache of full single-source
 * searches. Each public query takes the one mutex and holds it until its result is copied out,
 * because the next query may overwrite the run being read. Under that lock runFrom looks for the
 * source and layer, and on a miss it searches into the entry placeForNewRun hands it, using the
 * one heap that all searches here share.
 */
#include "analysis/path_queries.h"

#include <algorithm>

namespace mapvane_internal {

namespace {

// Counts capacity rather than size, since an entry reused for a smaller layer can still hold the
// larger arrays of its earlier run.
std::size_t runBytes(const SourcePaths& paths) {
    return paths.distances.capacity() * sizeof(float) + paths.predecessors.capacity() * sizeof(int);
}

}  // namespace

PathQueries::PathQueries(const MapAnalysis& map) : analysed(map) {
    kept.reserve(static_cast<std::size_t>(kPathQueryCapacity));  // entries never move
}

float PathQueries::distance(const PathNode& from, const PathNode& to, int layer) const {
    if (&from == &to) return 0.0f;
    const std::lock_guard<std::mutex> lock(guard);
    return runFrom(from, layer).distances[static_cast<std::size_t>(to.index)];
}

float PathQueries::walk(const PathNode* from, const PathNode* to, int layer,
                        std::vector<MapPoint>& points) const {
    if (from == nullptr || to == nullptr) return unreachedDistance;
    if (from == to) return 0.0f;
    const std::lock_guard<std::mutex> lock(guard);
    return walkBack(analysed, runFrom(*from, layer), *from, *to, layer, points);
}

std::vector<float> PathQueries::distancesFrom(const PathNode& source, int layer) const {
    const std::lock_guard<std::mutex> lock(guard);
    return runFrom(source, layer).distances;
}

int PathQueries::keptSources() const {
    const std::lock_guard<std::mutex> lock(guard);
    return static_cast<int>(kept.size());
}

std::size_t PathQueries::keptBytes() const {
    const std::lock_guard<std::mutex> lock(guard);
    std::size_t bytes = 0;
    for (const KeptRun& run : kept) bytes += runBytes(run.paths);
    return bytes;
}

long PathQueries::searchesRun() const {
    const std::lock_guard<std::mutex> lock(guard);
    return searches;
}

const SourcePaths& PathQueries::runFrom(const PathNode& source, int layer) const {
    ++useClock;
    for (KeptRun& run : kept) {
        if (run.layer == layer && run.source == source.index) {
            run.lastUse = useClock;
            return run.paths;
        }
    }
    KeptRun& run = placeForNewRun();
    run.layer = -1;  // a run cut short (out of memory) names no source
    // lastUse keeps its old value during the search, so an entry whose search throws stays among
    // the least recent and is reused early once the cache is full.
    computeShortestPaths(analysed, source, layer, heap, run.paths);
    run.layer = layer;
    run.source = source.index;
    run.lastUse = useClock;
    ++searches;
    return run.paths;
}

// A new entry while there is room, else the least recently used one, whose arrays
// the new run reuses.
PathQueries::KeptRun& PathQueries::placeForNewRun() const {
    if (kept.size() < static_cast<std::size_t>(kPathQueryCapacity)) {
        kept.emplace_back();
        return kept.back();
    }
    // If the lowest stamps are 3, 5 and 9, the entry stamped 3 is handed over.
    return *std::min_element(kept.begin(), kept.end(), [](const KeptRun& a, const KeptRun& b) {
        return a.lastUse < b.lastUse;
    });
}

}  // namespace mapvane_internal
