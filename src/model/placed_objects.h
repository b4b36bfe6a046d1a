// Records of the objects a map maker placed. Each begins with its point, so a
// record can be used wherever a point is expected.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/map_point.h"
#include "model/wall.h"

namespace mapvane_internal {

struct Base;

enum ResourceKind : int {
    MineralField = 0,
    VespeneGeyser = 1,
    RichMineralField = 2,
    RichVespeneGeyser = 3,
};

inline bool isMineralKind(int kind) { return kind == MineralField || kind == RichMineralField; }
inline bool isGeyserKind(int kind) { return kind == VespeneGeyser || kind == RichVespeneGeyser; }

struct StartLocation : MapPoint {
    std::string label;    // clock name ("5 o'clock") or position number; up to 11 characters
    int clockNumber = 0;  // clock hour 1-12, or the position number
    std::optional<MapPoint> mainChoke;  // none when no choke was located
    Base* mainBase = nullptr;           // by influence; null when there are fewer candidates
    Base* naturalBase = nullptr;
    Base* thirdBase = nullptr;
    int spaceInMain = 0;  // cells of the main region behind the choke, -1 without a choke
    int mainRegion = 0;   // region number of the main (map_structure.h); 0: none
    int mainRamp = 0;     // ramp number of the main's way out toward the others; 0: none
    // Two supply buildings and one production building at the ramp's top; none when
    // none closes it, and then mainRampWallReason says why in a few words.
    std::optional<Wall> mainRampWall;
    std::string mainRampWallReason;
    // Up to five buildings at the natural's way out, one gap cell open; none: none found.
    std::optional<Wall> naturalWall;
    WallSearch naturalWallSearch;          // how the search for naturalWall ended
    std::optional<Wall> naturalThreeWall;  // three 3 x 3 buildings closing the natural

    WallSearch naturalThreeWallSearch;
};

struct Watchtower : MapPoint {
    float visionRadius = 22.0f;
};

struct Resource : MapPoint {
    std::uint8_t cliffLevel = 0;  // cliff level at the nearest playable vertex
    int kind = MineralField;      // a ResourceKind
    float amount = 0.0f;
};

}  // namespace mapvane_internal
