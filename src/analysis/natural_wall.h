// The walls at a start location's natural: 3 x 3 and 2 x 2 footprints on Buildable
// (at most kNaturalWallBuildings) across the natural's way out toward the other start
// locations, leaving exactly one cell open, none of them in the natural's mining area;
// and the map makers' test of whether three 3 x 3 footprints close it with no gap.
//
// The method: the way out is a narrow place (few open Ground cells across, on any of
// four axes) on a breadth-first path from the natural's town-hall spot to the nearest
// other start location, between kChokeNearest and kChokeFarthest from the spot; the
// kNaturalWallLines shortest such lines that buildings can cover (at most one cell
// of them unbuildable) are tried in turn, each with an equal share of the coverings
// left to check (kNaturalWallTrialLimit in all), so that a line whose coverings all
// fail cannot leave none to the lines after it. A depth-first search covers a line of cells
// from one end to the other with footprints, each covering the first line cell still
// open, one line cell left as the gap, 3 x 3 tried before 2 x 2. A covering counts
// when, over the whole map (every fill here steps diagonally by the corner rule of
// corner_rule.h), the spot reaches its own start location but no other one
// with the gap closed too, and reaches them with it open. Where none does (a wide-open
// natural, a second way out), the natural has no wall. A covering that fails because
// a way past it remains (inside the window or over the map) keeps that way; later
// coverings that take none of its cells fail without a fill. One that leaves the spot
// shut in without its own start location keeps the closed cells around it; later
// coverings that close them all fail without a fill too.
//
// Bounded and exhaustive: the coverings of a line are all its coverings of at most
// the kind's buildings (each building covers the first line cell still open), so a
// search that checks every covering of every candidate line and finds none proves,
// in its own terms, that no wall of the kind exists (WallVerdict::NoneExists); one
// that reaches a bound says it stopped (StoppedAtLimit). The gap wall is first
// sought as above; where that search stops at its bounds without a wall, a second
// one with the proof's bounds (kNaturalWallProof*, no shares) goes over up to
// kNaturalWallProofLines lines, and its verdict stands. The three-building wall has
// lines of at most nine cells, every one buildable, and the proof's bounds only.
//
// This file's search chooses the lines and coverings within the bounds; whether a
// covering closes, and what a failed one leaves for the next, is the checker's
// (natural_wall_check.h). Their fills share one scratch per natural, passed along.
#pragma once

#include "model/cell_flood.h"
#include "model/map_analysis.h"
#include "model/placed_objects.h"
#include "model/wall.h"

namespace mapvane_internal {

constexpr int kNaturalWallBuildings = 5;
constexpr float kChokeNearest = 5.0f;
constexpr float kChokeFarthest = 24.0f;
// Cells within this distance of a segment from the spot to one of its resources
// belong to the mining area.
constexpr float kMiningLaneHalfWidth = 1.5f;
// Coverings checked over the map for one natural, and search steps for one line:
// bounds that keep a natural without a wall as quick as one with.
constexpr int kNaturalWallTrialLimit = 120;
constexpr int kNaturalWallStepLimit = 2000;
constexpr std::size_t kNaturalWallLines = 8;
// The bounds of a search for a proof: coverings and steps for one natural in all.
constexpr int kNaturalWallProofCoverings = 4000;
constexpr int kNaturalWallProofSteps = 200000;
constexpr std::size_t kNaturalWallProofLines = 32;
constexpr int kNaturalThreeWallBuildings = 3;

// Cells the natural's mining area takes: the hall's footprint and the lanes to its
// resources, as a mask over the playable cells.
std::vector<char> miningArea(const MapAnalysis& map, const Base& natural);

// Whether `from` reaches `to` on Ground, eight-connected, with the mask's cells closed
// as wall buildings: diagonal steps follow the corner rule (corner_rule.h).
bool reaches(const MapAnalysis& map, const MapPoint& from, const MapPoint& to,
             const std::vector<char>& closed);

// Whether `from` reaches any of the target cells (playable cell numbers) on Ground,
// eight-connected, with the mask's cells closed as wall buildings (corner_rule.h).
// `flood`: the fill's scratch, kept by a caller that fills again.
bool reachesAnyOf(const MapAnalysis& map, const MapPoint& from, const std::vector<int>& targets,
                  const std::vector<char>& closed);
bool reachesAnyOf(const MapAnalysis& map, const MapPoint& from, const std::vector<int>& targets,
                  const std::vector<char>& closed, CellFlood& flood);

// Whether the point reaches any other start location than `self` on Ground, eight-
// connected, with the mask's cells closed as wall buildings (corner_rule.h).
bool reachesOtherStart(const MapAnalysis& map, const MapPoint& from, const StartLocation& self,
                       const std::vector<char>& closed);

// The walls at the natural, each with how its search ended.
struct NaturalWalls {
    std::optional<Wall> gapWall;  // none: none found
    WallSearch gapSearch;
    std::optional<Wall> threeWall;  // three 3 x 3 buildings closing the way out whole
    WallSearch threeSearch;
};

NaturalWalls findNaturalWalls(const MapAnalysis& map, const StartLocation& start);
// The same with the fills' scratch kept by the caller between start locations.
NaturalWalls findNaturalWalls(const MapAnalysis& map, const StartLocation& start, CellFlood& flood);

// The wall with its gap alone.
std::optional<Wall> findNaturalWall(const MapAnalysis& map, const StartLocation& start);

}  // namespace mapvane_internal
