// The figures of an analysed map as plain records: the same figures, in the same
// units and orders, as the program's report, CSV files and JSON document.
//
// Positions are map positions: floats in cells, from the map's lower-left corner,
// x to the east and y to the north, on a map of at most 256 x 256 cells. Cell (x, y)
// spans [x, x + 1) x [y, y + 1); a position on the map has 0 <= x < width and
// 0 <= y < height.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "mapvane/export.h"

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
MAPVANE_API const char* layerName(Layer layer);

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

// Destructibles (rocks, debris) standing on a town-hall spot: the spot is legal once
// they are destroyed.
struct Blocker {
    Point position;  // the mean centre of the spot's cells they cover
    int cells = 0;   // how many of the spot's 25 cells they cover, 1-25
};

struct Base {
    int number = 0;  // 1-based place in the map's list of bases
    Point position;  // the mean of its resources' positions
    float minerals = 0.0f;
    float gas = 0.0f;
    std::vector<Resource> resources;  // west to east, then south to north
    std::string owner;                // the owning start location's clock name; empty: none
    std::string role;                 // "main", "natural", "third" or "none"
    // The centre of its 5 x 5 town-hall footprint, whose 25 cells are open on
    // TownHallBuildable (a cell centre; a main's is its start location exactly). None
    // where no spot near the base is legal.
    std::optional<Point> townHall;
    std::optional<Blocker> blockedBy;  // none: nothing stands on the spot (or no spot)
    // A pocket base: the clock name of the start location whose main alone leads to
    // it (it lies in a pocket behind that main, never in the main itself); empty: none.
    std::string pocketOf;
};

// One building of a wall: a square footprint on Buildable cells.
struct WallBuilding {
    int size = 0;  // side in cells: 2 (supply building, pylon) or 3 (production building)
    Point centre;  // a cell corner for size 2, a cell centre for size 3
};

// Two 2 x 2 and one 3 x 3 footprint at the top of a main's ramp.
struct RampWall {
    std::vector<WallBuilding> buildings;
    bool closed = false;  // with them standing, no Ground walk leads from the start
                          // location below the ramp
};

// At most five footprints across the natural's way out toward the other start
// locations, leaving one cell open; none stands between its town hall and resources.
struct NaturalWall {
    std::vector<WallBuilding> buildings;
    Point gap;  // the centre of the one open cell
};

// Three 3 x 3 footprints closing the natural's way out whole, with no gap.
struct ClosingWall {
    std::vector<WallBuilding> buildings;
};

// How the bounded search for a natural wall ended.
struct WallSearch {
    // "found"; "none": every covering of every candidate line was checked and none
    // closes; "stopped": a bound left coverings unchecked; "not searched": no natural
    // with a town-hall spot.
    std::string verdict = "not searched";
    int maxBuildings = 0;    // buildings a wall of the search may have
    int candidateLines = 0;  // lines across the way out that buildings could cover
    int lines = 0;           // of them, lines whose coverings were searched
    int coverings = 0;       // complete coverings checked
};

struct Walls {
    std::optional<RampWall> mainRamp;    // none: no ramp, or one too wide for three buildings
    std::optional<NaturalWall> natural;  // none: a wide-open natural, or a second way out
    std::string mainRampReason;          // why mainRamp is none ("no main ramp", ...); else empty
    WallSearch naturalSearch;            // how the search for `natural` ended
    std::optional<ClosingWall> naturalThree;  // none: no three 3 x 3 close the natural
    WallSearch naturalThreeSearch;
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
    int mainRegion = 0;            // the region of its cell (Region::number); 0: none
    int mainRamp = 0;              // the ramp out of the main toward the other start
                                   // locations, the one players wall; 0: none
    Walls walls;
};

// Air, ground and cliff-walk distances between two points, with the unit times.
struct Distances {
    float air = 0.0f;              // straight line, cells
    float ground = 0.0f;           // shortest walk on Ground, cells
    float cliff = 0.0f;            // shortest walk on CWalk, cells
    float overlordSeconds = 0.0f;  // seconds at Normal game speed at the unit's speed:
    float probeSeconds = 0.0f;     // air, ground, cliff
    float reaperSeconds = 0.0f;
    float overlordSecondsFaster = 0.0f;  // the same at Faster, the game's default speed:
    float probeSecondsFaster = 0.0f;     // the seconds of the game clock (Normal / 1.4)
    float reaperSecondsFaster = 0.0f;
};

// The rush distances of a pair of mains or of naturals.
struct Pair {
    std::string kind;   // "main" or "natural"
    std::string title;  // "main (5) to main (11)"
    int firstBase = 0;  // base numbers
    int secondBase = 0;
    Distances distances;  // between the two bases' positions
    // The same between the two bases' town-hall spots; none when either has no spot.
    std::optional<Distances> hallToHall;
};

// The rush distances between the halls of two start locations, which stand on them.
struct StartLocationPair {
    std::string first;  // the start locations' labels, in list order
    std::string second;
    Distances hallToHall;
};

// The map's structure: its open ground split into regions, the chokes between them
// and the ramps between cliff levels. Each list is numbered from 1 in its order; a
// number 0 means none. Widths are map units (cells), between the two obstacles.

// A region: open ground between chokes (a main, a natural, an open middle).
struct Region {
    int number = 0;          // 1-based place in Map::regions()
    int cells = 0;           // its cells in Map::regionGrid(), at least 1
    Point centre;            // centre of its cell nearest its mean position: inside it
    std::vector<int> bases;  // numbers of the bases in it, ascending
};

// A narrow way between two regions, or a ramp between them.
struct Choke {
    int number = 0;                      // 1-based place in Map::chokes()
    Point centre;                        // the middle of its two ends
    std::array<Point, 2> ends;           // where its shortest crossing meets the obstacles
    float width = 0.0f;                  // distance between the ends, map units
    std::array<int, 2> regions{};        // the two regions it joins, lower number first
    int ramp = 0;                        // the ramp it crosses (Ramp::number); 0: flat ground
    bool closedByDestructibles = false;  // rocks close it: no Ground walk across it
};

// A ramp: walkable, unbuildable cells between two cliff levels.
struct Ramp {
    int number = 0;    // 1-based place in Map::ramps()
    int cells = 0;     // its cells in Map::rampGrid(), at least 1
    Point top;         // centre of the flat cells along its upper edge
    Point bottom;      // centre of the flat cells along its lower edge
    int topLevel = 0;  // cliff levels 0-4 at the two ends, topLevel > bottomLevel
    int bottomLevel = 0;
    float width = 0.0f;   // shortest crossing through its middle, map units
    int regionAbove = 0;  // the regions its upper and lower edges lie in; 0: none
    int regionBelow = 0;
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
