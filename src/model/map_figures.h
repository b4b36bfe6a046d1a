// The figures of an analysed map, made once by the analysis' last pass and only read
// after it: what the report, the CSV files, the JSON document, the library, the window
// and the batch's pictures all show, so that all of them agree. Its records are the
// library's public ones (mapvane/records.h), in the units and orders they document.
#pragma once

#include <mapvane/records.h>

#include <array>
#include <string>
#include <vector>

#include "model/map_check.h"
#include "model/map_point.h"
#include "model/path_layer.h"

namespace mapvane_internal {

// Resources counted by kind; the plain counts leave the rich ones out.
struct ResourceCounts {
    int minerals = 0;
    int richMinerals = 0;
    int geysers = 0;
    int richGeysers = 0;
};

// The routes a measured pair is drawn with: the air line's two ends and the two walks,
// each from the cell next to the second end back to the first; a walk that cannot be
// made is empty.
struct PairRoutes {
    MapPoint from;
    MapPoint to;
    std::vector<MapPoint> ground;
    std::vector<MapPoint> cliff;
};

// The ground distance from one start location to every playable cell, for the
// window's read-out of the cell under the pointer.
struct StartDistanceGrid {
    std::string label;  // the start location's clock name, "5 o'clock"
    // playableWidth x playableHeight map units, index px + py * playableWidth;
    // unreachedDistance where the start does not walk to the cell, or the cell is
    // blocked on Ground.
    std::vector<float> distances;
};

struct MapFigures {
    std::string mapName;
    std::string fileName;
    // Of the map file (job/map_file_digest.h); empty for a folder map, and until a run
    // that writes it (the JSON, the library) asks for it.
    std::string sha256;
    int width = 0;  // the whole map, cells
    int height = 0;
    mapvane::PlayableArea playable;
    mapvane::Summary summary;
    // What was loaded, as the report's first part gives it.
    ResourceCounts placedResources;  // every resource placed, those of no base too
    int destructibleCells = 0;       // cells stamped by destructibles
    std::array<int, kLayerCount> openCells{};

    std::vector<mapvane::Base> bases;
    std::vector<mapvane::StartLocation> startLocations;
    std::vector<mapvane::Pair> pairs;    // every main pair, then every natural pair
    std::vector<PairRoutes> pairRoutes;  // one per pair, in the same order
    // Every two start locations, in list order.
    std::vector<mapvane::StartLocationPair> startLocationPairs;
    std::vector<mapvane::Region> regions;
    std::vector<mapvane::Choke> chokes;
    std::vector<mapvane::Ramp> ramps;
    std::vector<StartDistanceGrid> startGrids;  // one per start location, in list order
    // The map maker's check, one per rule in a fixed order (analysis/map_checks.h).
    std::vector<MapCheck> checks;
};

// The kinds of pairs, as Pair::kind names them.
constexpr const char* kMainKind = "main";
constexpr const char* kNaturalKind = "natural";

// The pair of a kind with the shortest ground distance (the first of equals), or null
// when the map has no pair of that kind.
const mapvane::Pair* closestPair(const MapFigures& figures, const std::string& kind);
// How many pairs of a kind the figures hold.
int pairCount(const MapFigures& figures, const std::string& kind);
// The index in figures.pairs of the kind's pair at a place among the pairs of that
// kind; -1 past the last.
int pairIndex(const MapFigures& figures, const std::string& kind, int place);

// The resources of a base counted by kind.
ResourceCounts resourceCounts(const std::vector<mapvane::Resource>& resources);

}  // namespace mapvane_internal
