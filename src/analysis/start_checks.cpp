// The rules judged per start location from its figures: the natural's walls, the
// main's size and the main ramp. Where the start locations differ in a yes-or-no
// result the map is unfair to one of them, which fails it.
#include <algorithm>
#include <cmath>

#include "analysis/map_checks.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// Base numbers count from 1, so number n is bases[n - 1]; 0, a negative number or one past the end
// gives null. The pointer leads into figures.bases and is good only while that vector stays
// unchanged.
const mapvane::Base* baseNumbered(const MapFigures& figures, int number) {
    if (number < 1 || number > static_cast<int>(figures.bases.size())) return nullptr;
    return &figures.bases[static_cast<std::size_t>(number - 1)];
}

// Where the natural's finding is shown: at its town hall if it has one, else at the base's own
// position. A start location whose natural number names no base falls back to its own position, so
// its finding still has a place.
mapvane::Point naturalPlace(const MapFigures& figures, const mapvane::StartLocation& start) {
    const mapvane::Base* natural = baseNumbered(figures, start.naturalBase);
    if (!natural) return start.position;
    return natural->townHall ? *natural->townHall : natural->position;
}

const char* yesNo(bool value) { return value ? "yes" : "no"; }

// Pass when every start location has the result, fail when only some have it, warn
// when none has it.
Verdict agreement(int have, int count) {
    // With four start locations, 4 gives Pass, 0 gives Warn and 1 to 3 give Fail. A map without
    // start locations passes.
    if (count == 0 || have == count) return Verdict::Pass;
    return have == 0 ? Verdict::Warn : Verdict::Fail;
}

}  // namespace

// Counts the two kinds of wall separately over the start locations and judges each count by
// agreement, so a map can pass on one and fail on the other; the worse result stands.
MapCheck checkNaturalWall(const MapAnalysis& map) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "natural-wall";
    check.threshold =
        "at every natural three 3 x 3 buildings close the way out, and a wall leaves one cell";
    int zerg = 0, protoss = 0, stopped = 0;
    for (const mapvane::StartLocation& start : figures.startLocations) {
        const bool three = start.walls.naturalThree.has_value();
        const bool gap = start.walls.natural.has_value();
        zerg += three ? 1 : 0;
        protoss += gap ? 1 : 0;
        // One flag covers both searches, so stopped counts start locations and not searches. The
        // flag is also told in the finding, because a "no" from a search that hit its bound does
        // not prove that there is no wall.
        const bool searchStopped = start.walls.naturalThreeSearch.verdict == "stopped" ||
                                   start.walls.naturalSearch.verdict == "stopped";
        stopped += searchStopped ? 1 : 0;
        const mapvane::Point place = naturalPlace(figures, start);
        check.findings.push_back(
            {place.x, place.y,
             checkText("%s natural: three 3 x 3 close it: %s; one-cell wall: %s%s",
                       start.label.c_str(), yesNo(three), yesNo(gap),
                       searchStopped ? " (a search stopped at its bound)" : "")});
    }
    const int count = static_cast<int>(figures.startLocations.size());
    check.figure = checkText("%d of %d naturals closed by three 3 x 3, %d with a one-cell wall",
                             zerg, count, protoss);
    // Taking the maximum as the worse verdict needs the enumerators of Verdict to rise from Pass
    // through Warn to Fail. With two start locations, zerg 2 and protoss 1 give Pass and Fail,
    // hence Fail.
    check.verdict = std::max(agreement(zerg, count), agreement(protoss, count));
    // A stopped search lifts a Pass to Warn but leaves a Fail as it is.
    if (stopped > 0) check.verdict = std::max(check.verdict, Verdict::Warn);
    return check;
}

// Both rules, the least size and the spread, can only set Warn; when neither applies the verdict
// keeps the value MapCheck starts with.
MapCheck checkMainSize(const MapAnalysis& map, const CheckThresholds& limits) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "main-size";
    check.threshold = checkText(
        "at least %.0f Buildable cells in each main (warn), mains within %.0f%% of "
        "each other (warn)",
        limits.mainMinCells, 100.0f * limits.mainSizeSpread);
    const std::vector<int> buildable = buildableCellsPerRegion(map);
    int smallest = -1, largest = 0;
    for (const mapvane::StartLocation& start : figures.startLocations) {
        // The region number is itself the index into buildable, with no shift by one, and 0 stands
        // for no main region. Such a start location counts as 0 cells, which also pulls smallest
        // down to 0 and so widens the spread.
        const bool known =
            start.mainRegion > 0 && start.mainRegion < static_cast<int>(buildable.size());
        const int cells = known ? buildable[static_cast<std::size_t>(start.mainRegion)] : 0;
        // The -1 marks that no main has been seen yet; 0 could not, since it is a possible cell
        // count.
        smallest = smallest < 0 ? cells : std::min(smallest, cells);
        largest = std::max(largest, cells);
        const bool small = static_cast<float>(cells) < limits.mainMinCells;
        if (small) check.verdict = Verdict::Warn;
        check.findings.push_back(
            {start.position.x, start.position.y,
             checkText("%s main: %d Buildable cells%s", start.label.c_str(), cells,
                       known ? (small ? ", small" : "") : ", no main region")});
    }
    // Without start locations smallest is still -1 here, and the figure should read 0.
    smallest = std::max(smallest, 0);
    // The spread is a fraction of the largest main: 4000 and 3600 cells give 400 / 4000 = 0.1,
    // shown as 10%. When every main has 0 cells it is 0, which avoids dividing by zero.
    const float spread =
        largest > 0 ? static_cast<float>(largest - smallest) / static_cast<float>(largest) : 0.0f;
    if (spread > limits.mainSizeSpread) check.verdict = Verdict::Warn;
    check.figure = checkText("mains of %d to %d Buildable cells (%.0f%% apart)", smallest, largest,
                             100.0f * spread);
    return check;
}

namespace {

// Whether a ramp runs diagonally: its way down more than 22.5° off both axes.
bool diagonal(const mapvane::Ramp& ramp) {
    const float dx = std::fabs(ramp.top.x - ramp.bottom.x);
    const float dy = std::fabs(ramp.top.y - ramp.bottom.y);
    const float tangent = 0.41421356f;  // tan 22.5°
    // Compares the shorter side with the longer one by multiplying, so nothing is divided. Sides
    // of 4 and 2 are diagonal, as 2 > 1.66; sides of 5 and 2 are not, as 2 < 2.07.
    return dx > 0.0f && dy > 0.0f && std::min(dx, dy) > tangent * std::max(dx, dy);
}

}  // namespace

// Keeps three counts over the start locations: with a ramp, with a diagonal one, with a closed
// one. A start location without a ramp adds to none of them but still belongs to the total, so it
// counts against all three.
MapCheck checkMainRamp(const MapAnalysis& map) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "main-ramp";
    check.threshold =
        "every main has a diagonal ramp that two 2 x 2 and one 3 x 3 close at its top";
    int ramps = 0, diagonals = 0, closed = 0;
    for (const mapvane::StartLocation& start : figures.startLocations) {
        // Ramp numbers count from 1, so the last valid one equals the size of the list; hence <=
        // here and the - 1 in the lookup below.
        const bool known =
            start.mainRamp > 0 && start.mainRamp <= static_cast<int>(figures.ramps.size());
        if (!known) {
            check.findings.push_back(
                {start.position.x, start.position.y, start.label + " main: no main ramp"});
            continue;
        }
        const mapvane::Ramp& ramp = figures.ramps[static_cast<std::size_t>(start.mainRamp - 1)];
        const bool isDiagonal = diagonal(ramp);
        // The wall result may be absent, so it is tested before its closed flag is read; an absent
        // one counts as not closed.
        const bool isClosed = start.walls.mainRamp && start.walls.mainRamp->closed;
        ++ramps;
        diagonals += isDiagonal ? 1 : 0;
        closed += isClosed ? 1 : 0;
        check.findings.push_back(
            {ramp.top.x, ramp.top.y,
             checkText("%s main ramp %d: width %.1f, %s, top wall closes: %s%s%s",
                       start.label.c_str(), ramp.number, ramp.width,
                       isDiagonal ? "diagonal" : "along an axis", yesNo(isClosed),
                       start.walls.mainRampReason.empty() ? "" : " - ",
                       start.walls.mainRampReason.c_str())});
    }
    const int count = static_cast<int>(figures.startLocations.size());
    check.figure = checkText("%d of %d mains with a ramp, %d diagonal, %d closed by a wall", ramps,
                             count, diagonals, closed);
    // The worst of the three results decides. With two start locations, two ramps, one of them
    // diagonal and none closed give Pass, Fail and Warn, hence Fail.
    check.verdict =
        std::max({agreement(ramps, count), agreement(diagonals, count), agreement(closed, count)});
    return check;
}

}  // namespace mapvane_internal
