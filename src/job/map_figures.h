// The figures of one analysed map as plain records, in the units and orders of the
// report: what the report, the CSV files, the JSON document and the batch's aggregate
// row are written from, so that all of them agree.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "analysis/summary_figures.h"
#include "model/base.h"
#include "model/map_structure.h"
#include "model/path_layer.h"

struct MapAnalysis;

struct ResourceFigures {
    std::string kind;  // "mineral", "richMineral", "geyser", "richGeyser"
    float x = 0.0f;    // map position
    float y = 0.0f;
    float amount = 0.0f;
};

// Resources counted by kind; the plain counts leave the rich ones out.
struct ResourceCounts {
    int minerals = 0;
    int richMinerals = 0;
    int geysers = 0;
    int richGeysers = 0;
};

// Air, ground and cliff-walk distances with the unit times, between two points.
struct DistanceFigures {
    float air = 0.0f;
    float ground = 0.0f;
    float cliff = 0.0f;
    float overlordSeconds = 0.0f;  // at Normal game speed, as the report prints them
    float probeSeconds = 0.0f;
    float reaperSeconds = 0.0f;
    float overlordSecondsFaster = 0.0f;  // the same at Faster, the game's default speed
    float probeSecondsFaster = 0.0f;
    float reaperSecondsFaster = 0.0f;
};

struct BaseFigures {
    int number = 0;  // 1-based place in the map's list of bases
    float x = 0.0f;  // the base's location: the mean of its resources' positions
    float y = 0.0f;
    float minerals = 0.0f;
    float gas = 0.0f;
    std::vector<ResourceFigures> resources;  // in joining order
    ResourceCounts counts;                   // of resources
    std::string owner;                       // the owning start location's clock name; empty: none
    std::string role;                        // "main", "natural", "third" or "none"
    bool hasTownHall = false;                // the town-hall spot: centre of its 5 x 5 footprint
    float townHallX = 0.0f;
    float townHallY = 0.0f;
    int blockedByCells = 0;   // destructible cells on the spot; 0: none
    float blockedByX = 0.0f;  // their mean cell centre
    float blockedByY = 0.0f;
    std::string pocketOf;  // a pocket base: the clock name of the start location whose
                           // main alone leads to it; empty: none
};

struct WallBuildingFigures {
    int size = 0;    // footprint side in cells
    float x = 0.0f;  // footprint centre
    float y = 0.0f;
};

// How a bounded wall search ended: verdict "found", "none" (every covering of every
// candidate line checked), "stopped" (a bound left some unchecked) or "not searched".
struct WallSearchFigures {
    std::string verdict = "not searched";
    int maxBuildings = 0;
    int candidateLines = 0;
    int lines = 0;  // searched
    int coverings = 0;
};

struct StartFigures {
    std::string label;  // clock name ("5 o'clock") or position number
    int clockNumber = 0;
    float x = 0.0f;
    float y = 0.0f;
    bool hasChoke = false;
    float chokeX = 0.0f;
    float chokeY = 0.0f;
    int mainBase = 0;  // base numbers; 0: none
    int naturalBase = 0;
    int thirdBase = 0;
    int spaceInMain = 0;  // cells; -1 without a choke
    int commandCentresInMain = 0;
    bool hasRampWall = false;  // a wall at the main ramp's top was found
    bool rampWallClosed = false;
    std::vector<WallBuildingFigures> rampWall;
    bool hasNaturalWall = false;  // a wall at the natural with its one-cell gap
    std::vector<WallBuildingFigures> naturalWall;
    float gapX = 0.0f;  // the gap cell's centre
    float gapY = 0.0f;
    WallSearchFigures naturalWallSearch;  // how the search for the natural wall ended
    bool hasNaturalThreeWall = false;     // three 3 x 3 buildings close the natural, no gap
    std::vector<WallBuildingFigures> naturalThreeWall;
    WallSearchFigures naturalThreeWallSearch;
    int mainRegion = 0;  // region and ramp numbers; 0: none
    int mainRamp = 0;
    std::string rampWallReason;  // why no main-ramp wall was found; empty when one was
};

// The frame a reader of positions needs: the map's size in cells and the playable
// rectangle in map units, x0 <= x < x1.
struct FrameFigures {
    int width = 0;
    int height = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct PairRow {
    std::string kind;   // "main" or "natural"
    std::string title;  // "main (5) to main (11)"
    int firstBase = 0;
    int secondBase = 0;
    std::string firstOwner;  // clock names of the two bases' owners
    std::string secondOwner;
    DistanceFigures distances;   // between the two base locations
    bool hasHallToHall = false;  // false when either base has no town-hall spot
    DistanceFigures hallToHall;  // between the two bases' town-hall spots
};

// Between the halls of two start locations (each start location's own point).
struct StartPairRow {
    std::string first;  // labels
    std::string second;
    DistanceFigures hallToHall;
};

struct MapFigures {
    std::string mapName;
    std::string fileName;
    std::string sha256;  // of the map file (map_file_digest.h); empty for a folder map
    int playableWidth = 0;
    int playableHeight = 0;
    float totalMinerals = 0.0f;
    float totalGas = 0.0f;
    float averageOpenness = 0.0f;
    int watchtowers = 0;
    // What was loaded, as the report's first part gives it.
    ResourceCounts placedResources;  // every resource placed, those of no base too
    int destructibleCells = 0;       // cells stamped by destructibles
    std::array<int, kLayerCount> openCells{};
    std::vector<BaseFigures> bases;
    std::vector<StartFigures> startLocations;
    std::vector<PairRow> pairs;            // every main pair, then every natural pair
    std::vector<StartPairRow> startPairs;  // every two start locations, in list order
    FrameFigures frame;
    // Regions, chokes and ramps, without the per-cell arrays.
    std::vector<Region> regions;
    std::vector<Choke> chokes;
    std::vector<Ramp> ramps;
};

// A role as the report, the CSV and the JSON write it: "main", "natural", "third",
// or "none" for a base without one.
const char* baseRoleName(BaseRole role);

// Measures an analysed map and its base pairs, all but sha256 and startPairs. The
// pair distances may run searches, so the map is not const.
MapFigures collectMapFigures(MapAnalysis& map, const BasePairs& pairs);
// Adds what only the JSON and the library give, and what costs a run without them
// most: the map file's digest and the distances between every two start locations.
void addDigestAndStartPairs(MapAnalysis& map, MapFigures& figures);

// The pair of a kind with the shortest ground distance (the first of equals), or
// null when the map has no pair of that kind.
const PairRow* closestPair(const MapFigures& figures, const std::string& kind);
