// Shortest-path queries between any two nodes of one map, asked one at a time by a
// user (the window's measuring tool and pair read-out, the library's Map::distance
// and Map::path, the figures drawn after the analysis): the full runs of the last
// kPathQueryCapacity sources asked from are kept, least recently used dropped first,
// so memory stays bounded however many distinct sources are asked from.
//
// Memory bound: each kept run holds kPathQueryBytesPerNode bytes per node of its
// layer, and a layer has at most one node per playable cell (a map has at most
// 256 x 256, map_info.h), so the runs hold at most kPathQueryCapacity *
// kPathQueryBytesPerNode * 65,536 bytes (32 MiB). On Ley Lines AIE's Ground (11,252
// nodes) a run holds 90 KB and the cache at most 5.8 MB. The heap adds 8 bytes per
// node of the largest layer asked about and a slot array of 8 bytes per slot (a key
// beside its node), at most twice the nodes plus ten (under 1.6 MiB).
//
// Answers are those of a fresh search: a dropped source is searched again when asked
// for. Calls from several threads take turns; a call's cost is one full run when its
// source is not kept, a lookup otherwise. The graph is read, never written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "analysis/shortest_paths.h"
#include "model/map_point.h"
#include "model/node_heap.h"
#include "model/path_node.h"

namespace mapvane_internal {

struct MapAnalysis;

// Sources whose full runs are kept at once.
constexpr int kPathQueryCapacity = 64;
// Bytes a kept run holds per node of its layer: a float distance and an int predecessor.
constexpr std::size_t kPathQueryBytesPerNode = sizeof(float) + sizeof(int);

class PathQueries {
  public:
    explicit PathQueries(const MapAnalysis& map);
    PathQueries(const PathQueries&) = delete;
    PathQueries& operator=(const PathQueries&) = delete;

    const MapAnalysis& map() const { return analysed; }

    // 0.0 for the same node; otherwise the walk from `from` to `to`, unreachedDistance
    // when there is none.
    float distance(const PathNode& from, const PathNode& to, int layer) const;
    // The path between two nodes, as extractPath (path_search.h): appends the
    // locations from the node before `to` back to `from`, returns the distance; 0.0
    // and nothing appended for one node, unreachedDistance and nothing appended when
    // either is null or there is no walk.
    float walk(const PathNode* from, const PathNode* to, int layer,
               std::vector<MapPoint>& points) const;
    // The distance from the source to every node of the layer, by node index.
    std::vector<float> distancesFrom(const PathNode& source, int layer) const;

    // What the cache holds now: sources (at most kPathQueryCapacity) and the bytes
    // of their runs' arrays.
    int keptSources() const;
    std::size_t keptBytes() const;
    // Full runs made since construction, one per source not found kept.
    long searchesRun() const;

  private:
    struct KeptRun {
        int layer = -1;
        int source = -1;  // node index
        std::uint64_t lastUse = 0;
        SourcePaths paths;
    };

    // The source's run, made now unless kept; the guard must be held, and the
    // reference lasts until the next call.
    const SourcePaths& runFrom(const PathNode& source, int layer) const;
    KeptRun& placeForNewRun() const;

    const MapAnalysis& analysed;
    mutable std::mutex guard;
    mutable NodeHeap heap;
    mutable std::vector<KeptRun> kept;  // at most kPathQueryCapacity entries
    mutable std::uint64_t useClock = 0;
    mutable long searches = 0;
};

}  // namespace mapvane_internal
