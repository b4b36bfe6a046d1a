// The figures of an analysed map as plain records: the same figures, in the same
// units and orders, as the program's report, CSV files and JSON document.
//
// Positions are map positions: floats in cells, from the map's lower-left corner,
// x to the east and y to the north, on a map of at most 256 x 256 cells. Cell (x, y)
// spans [x, x + 1) x [y, y + 1); a position on the map has 0 <= x < width and
// 0 <= y < height.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mapvane {

struct Point {
    float x = 0.0f;  // cells
    float y = 0.0f;
};

// The seven passability layers, in the order and with the names of the layer
// pictures ("1-Ground.png").
enum class Layer : int {
    GroundNoDestructibles = 0,   // ground movement as if every destructible were gone
    Ground = 1,                  // ground movement with destructibles in place
    CWalkNoDestructibles = 2,    // cliff-walking (one level up or down) without destructibles
    CWalk = 3,                   // cliff-walking with destructibles in place
    GroundThroughResources = 4,  // as Ground, but resources do not block
    Buildable = 5,               // ordinary building placement
    TownHallBuildable = 6,       // town-hall placement
};
constexpr int kLayerCount = 7;

// "GroundNoDestructibles" ... "TownHallBuildable"; null for a value outside the seven.
const char* layerName(Layer layer);

// The cells the game lets units use: x0 <= x < x1, y0 <= y < y1, whole-map cells.
struct PlayableArea {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

struct Resource {
    std::string kind;  // "mineral", "richMineral", "geyser" or "richGeyser"
    Point position;
    float amount = 0.0f;  // minerals or gas the resource holds
};

struct Base {
    int number = 0;  // 1-based place in the map's list of bases
    Point position;  // the mean of its resources' positions
    float minerals = 0.0f;
    float gas = 0.0f;
    std::vector<Resource> resources;  // west to east, then south to north
    std::string owner;                // the owning start location's clock name; empty: none
    std::string role;                 // "main", "natural", "third" or "none"
};

struct StartLocation {
    std::string label;    // clock name ("5 o'clock") or position number; at most 11 bytes
    int clockNumber = 0;  // clock hour 1-12, or the position number
    Point position;
    std::optional<Point> mainChoke;  // none when no choke was located
    int mainBase = 0;                // base numbers; 0: none
    int naturalBase = 0;
    int thirdBase = 0;
    int spaceInMain = 0;           // Ground cells behind the main choke; -1 without a choke
    int commandCentresInMain = 0;  // whole town halls that fit there, one per 25 cells
};

// The rush distances of a pair of mains or of naturals.
struct Pair {
    std::string kind;   // "main" or "natural"
    std::string title;  // "main (5) to main (11)"
    int firstBase = 0;  // base numbers
    int secondBase = 0;
    float air = 0.0f;              // straight line between the two bases, cells
    float ground = 0.0f;           // shortest walk on Ground, cells
    float cliff = 0.0f;            // shortest walk on CWalk, cells
    float overlordSeconds = 0.0f;  // game seconds at the unit's speed
    float probeSeconds = 0.0f;
    float reaperSeconds = 0.0f;
};

struct Summary {
    int playableWidth = 0;  // cells
    int playableHeight = 0;
    int basesIdentified = 0;
    float totalMinerals = 0.0f;
    float totalGas = 0.0f;
    float averageOpenness = 0.0f;  // mean openness of GroundNoDestructibles
    int watchtowers = 0;
};

}  // namespace mapvane
