#include "analysis/openness.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "analysis/path_graph.h"
#include "analysis/shortest_paths.h"
#include "model/log.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

// The wavefront runs over node indices instead of sweeping the whole area: a cell
// valued in sweep t always has a link to a cell valued in sweep t - 1 (otherwise an
// earlier sweep would have reached it), so the cells linked to the last sweep's are
// the only candidates. Node indices follow the cell order of a full sweep, so
// values are summed in the same order and averageOpenness is the same float.

namespace {

constexpr float kNoValue = -1.0f;
constexpr int kNotValued = -1;

struct Wavefront {
    std::vector<float> values;    // per node index; kNoValue until valued
    std::vector<int> sweepOf;     // per node index: the sweep that valued it
    std::vector<int> frontier;    // node indices valued in the latest sweep, ascending
    std::vector<int> candidates;  // scratch for the next sweep
    float sum = 0.0f;
};

bool isRimNode(const PathNode& node) {
    for (int slot = 0; slot < 4; ++slot) {
        if (!hasLink(node, slot)) return true;
    }
    return false;
}

void assignValue(Wavefront& wave, int nodeIndex, float value, int sweep) {
    wave.values[static_cast<std::size_t>(nodeIndex)] = value;
    wave.sweepOf[static_cast<std::size_t>(nodeIndex)] = sweep;
    wave.sum += value;
}

void valueRim(Wavefront& wave, const std::vector<PathNode*>& nodes) {
    for (const PathNode* node : nodes) {
        if (!isRimNode(*node)) continue;
        assignValue(wave, node->index, 1.0f, 0);
        wave.frontier.push_back(node->index);
    }
}

// Unvalued nodes linked to the latest sweep's, once each, in index order.
void collectCandidates(Wavefront& wave, const LayerLinks& links, int sweep) {
    wave.candidates.clear();
    for (int index : wave.frontier) {
        const PathNode& node = links.nodes[static_cast<std::size_t>(index)];
        const int cell = cellOf(links, node);
        for (int slot = 0; slot < kNeighbourSlots; ++slot) {
            if (!hasLink(node, slot)) continue;
            const int next = linkedIndex(links, cell, slot);
            int& mark = wave.sweepOf[static_cast<std::size_t>(next)];
            if (mark != kNotValued) continue;
            mark = sweep;  // claimed; stays below no reader's sweep until valued
            wave.candidates.push_back(next);
        }
    }
    std::sort(wave.candidates.begin(), wave.candidates.end());
}

// The smallest of value + step cost over links valued in earlier sweeps.
float wavefrontValue(const Wavefront& wave, const LayerLinks& links, int index, int sweep) {
    const PathNode& node = links.nodes[static_cast<std::size_t>(index)];
    const int cell = cellOf(links, node);
    float best = unreachedDistance;
    for (int slot = 0; slot < kNeighbourSlots; ++slot) {
        if (!hasLink(node, slot)) continue;
        const std::size_t next = static_cast<std::size_t>(linkedIndex(links, cell, slot));
        const int valuedIn = wave.sweepOf[next];
        if (valuedIn == kNotValued || valuedIn >= sweep) continue;
        const float candidate = wave.values[next] + stepCost[slot];
        if (best > candidate) best = candidate;
    }
    return best;
}

void runSweep(Wavefront& wave, const LayerLinks& links, int sweep) {
    collectCandidates(wave, links, sweep);
    for (int index : wave.candidates) {
        const float value = wavefrontValue(wave, links, index, sweep);
        assignValue(wave, index, value, sweep);
    }
    wave.frontier.swap(wave.candidates);
}

void storeOpenness(MapAnalysis& map, int px, int py, int layer, float value) {
    if (!map.insidePlayable(px, py)) {
        analysisFault("Attempt to access data from unplayable cell (%d, %d).\n", px, py);
    }
    map.openness[layerSlot(map.cellIndex(px, py), layer)] = value;
}

std::size_t opennessSize(const MapAnalysis& map) {
    return static_cast<std::size_t>(map.playableWidth) *
           static_cast<std::size_t>(map.playableHeight) * kLayerCount;
}

}  // namespace

void computeOpenness(MapAnalysis& map) {
    map.openness.assign(opennessSize(map), kNoValue);
    computeLayerOpenness(map, 0);
}

void computeLayerOpenness(MapAnalysis& map, int layer) {
    if (map.openness.size() != opennessSize(map)) map.openness.assign(opennessSize(map), kNoValue);
    const std::vector<PathNode*>& nodes = map.layerNodes[layer];
    Wavefront wave;
    wave.values.assign(nodes.size(), kNoValue);
    wave.sweepOf.assign(nodes.size(), kNotValued);
    wave.frontier.reserve(nodes.size());
    wave.candidates.reserve(nodes.size());
    valueRim(wave, nodes);
    const LayerLinks links = layerLinks(map, layer);
    for (int sweep = 1; !wave.frontier.empty(); ++sweep) runSweep(wave, links, sweep);
    for (const PathNode* node : nodes) {
        storeOpenness(map, node->location.playableCellX, node->location.playableCellY, layer,
                      wave.values[static_cast<std::size_t>(node->index)]);
    }
    // An empty layer has no mean; 0 stands for it rather than 0 / 0.
    map.averageOpenness = nodes.empty() ? 0.0f : wave.sum / static_cast<float>(nodes.size());
}

}  // namespace mapvane_internal
