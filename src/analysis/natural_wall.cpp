#include "analysis/natural_wall.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/natural_wall_check.h"
#include "analysis/straight_distance.h"
#include "model/cell_flood.h"

namespace mapvane_internal {

namespace {

int cellX(const MapAnalysis& map, int cell) { return cell % map.playableWidth; }
int cellY(const MapAnalysis& map, int cell) { return cell / map.playableWidth; }
int cellOf(const MapAnalysis& map, int px, int py) {
    return static_cast<int>(map.cellIndex(px, py));
}

bool groundOpen(const MapAnalysis& map, int px, int py) {
    return map.insidePlayable(px, py) && map.isOpenCell(px, py, Ground);
}

struct Axis {
    int dx, dy;
};
constexpr Axis kAxes[4] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

// The open cells across the point along the axis, from one end to the other.
std::vector<int> lineAcross(const MapAnalysis& map, int px, int py, Axis axis) {
    int x = px, y = py;
    while (groundOpen(map, x - axis.dx, y - axis.dy)) {
        x -= axis.dx;
        y -= axis.dy;
    }
    std::vector<int> line;
    for (; groundOpen(map, x, y); x += axis.dx, y += axis.dy) line.push_back(cellOf(map, x, y));
    return line;
}

float distanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float length = vx * vx + vy * vy;
    float t = length > 0.0f ? ((px - ax) * vx + (py - ay) * vy) / length : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return straightDistance(px, py, ax + t * vx, ay + t * vy);
}

// The wall a search looks for: with a one-cell gap, 3 x 3 and 2 x 2 footprints; or
// closing the line whole, 3 x 3 only.
struct WallKind {
    int maxBuildings;
    bool gap;
};
constexpr WallKind kGapWall{kNaturalWallBuildings, true};
constexpr WallKind kThreeWall{kNaturalThreeWallBuildings, false};

// The depth-first search over the coverings of one line (see the header): each step
// covers the first line cell still open with a building, or leaves it as the gap.
// The bounds are its line's share of coverings (`trials`, shared with the line loop)
// and its steps; the checker says whether a complete covering closes.
struct CoveringSearch {
    const WallKind& kind;
    LineCheck& check;
    KeptWays& kept;
    int& trials;                               // coverings left to check on this line
    int stepLimit;                             // search steps this line may take
    std::vector<CellPlacements> placements{};  // per line cell, once the search starts
    Covering covering{};
    std::vector<WallBuilding> chosen{};  // the placed buildings, in order
    int steps = 0;
    int checked = 0;       // complete coverings checked
    bool stopped = false;  // a bound left coverings unchecked
};

bool coverFrom(CoveringSearch& search, std::size_t index);

// Whether the buildings left could still cover the line cells left, from `index`
// on: a 3 x 3 footprint holds at most three cells of a straight line on any axis.
bool mayCoverTheRest(const CoveringSearch& search, std::size_t index) {
    const Covering& covering = search.covering;
    std::uint32_t rest =
        ((1u << search.check.cells.size()) - 1) & ~covering.covered & (~0u << index);
    if (covering.gapIndex >= 0) rest &= ~(1u << covering.gapIndex);
    int open = 0;
    for (; rest; rest &= rest - 1) ++open;
    if (search.kind.gap && covering.gapIndex < 0) --open;
    return open <= 3 * (search.kind.maxBuildings - static_cast<int>(search.chosen.size()));
}

// The placement tried as the next building of the wall. Runs for every step of
// the search: no allocation.
bool tryBuilding(CoveringSearch& search, const Placement& placement, std::size_t index) {
    Covering& covering = search.covering;
    if (!placement.allowed ||
        (covering.gapIndex >= 0 && (placement.covers >> covering.gapIndex & 1u)))
        return false;
    const auto first = placement.cells.begin(), last = first + placement.count;
    std::vector<char>& taken = covering.taken;
    if (std::any_of(first, last, [&](int cell) { return taken[static_cast<std::size_t>(cell)]; }))
        return false;
    const std::uint32_t wasCovered = covering.covered;
    for (auto cell = first; cell != last; ++cell) taken[static_cast<std::size_t>(*cell)] = 1;
    covering.covered |= placement.covers;
    search.chosen.push_back(placement.building);
    covering.placed.push_back(&placement);
    if (coverFrom(search, index + 1)) return true;
    covering.placed.pop_back();
    search.chosen.pop_back();
    covering.covered = wasCovered;
    for (auto cell = first; cell != last; ++cell) taken[static_cast<std::size_t>(*cell)] = 0;
    return false;
}

// A complete covering, counted against the bounds and checked.
bool acceptCovering(CoveringSearch& search) {
    --search.trials;
    ++search.checked;
    return coveringCloses(search.check, search.kept, search.covering, search.kind.gap);
}

bool coverFrom(CoveringSearch& search, std::size_t index) {
    const std::size_t size = search.check.cells.size();
    Covering& covering = search.covering;
    while (index < size &&
           ((covering.covered >> index & 1u) || static_cast<int>(index) == covering.gapIndex))
        ++index;
    if (index == size) return (covering.gapIndex >= 0) == search.kind.gap && acceptCovering(search);
    if (!mayCoverTheRest(search, index)) return false;
    if (search.trials <= 0 || ++search.steps > search.stepLimit) {
        search.stopped = true;
        return false;
    }
    if (static_cast<int>(search.chosen.size()) < search.kind.maxBuildings) {
        for (const Placement& placement : search.placements[index]) {
            if (tryBuilding(search, placement, index)) return true;
        }
    }
    if (search.kind.gap && covering.gapIndex < 0) {
        covering.gapIndex = static_cast<int>(index);
        if (coverFrom(search, index + 1)) return true;
        covering.gapIndex = -1;
    }
    return false;
}

// The wall of the first covering that closes, into `wall`; false when none does
// within the bounds.
bool searchCoverings(CoveringSearch& search, const std::vector<char>& mining, Wall& wall) {
    const MapAnalysis& map = search.check.map;
    search.placements = placementsAlong(map, search.check.cells, mining, search.kind.gap);
    search.covering.taken.assign(mining.size(), 0);
    addKeptLeaks(search.check, search.kept);
    if (!coverFrom(search, 0)) return false;
    wall.closed = true;
    if (search.kind.gap) {
        const int gap = search.check.cells[static_cast<std::size_t>(search.covering.gapIndex)];
        wall.gap = fromPlayableCell(map.frame, cellX(map, gap), cellY(map, gap));
    }
    wall.buildings = search.chosen;
    return true;
}

// Cells of the line that no building may take: unbuildable or in the mining area.
int blockedCells(const MapAnalysis& map, const std::vector<int>& line,
                 const std::vector<char>& mining) {
    int blocked = 0;
    for (int cell : line) {
        blocked += mining[static_cast<std::size_t>(cell)] ||
                   !map.isOpenCell(cellX(map, cell), cellY(map, cell), Buildable);
    }
    return blocked;
}

// The breadth-first path from the spot to the nearest other start location, from
// the cell after the spot; empty when none is reached.
std::vector<int> pathToNearestOther(const MapAnalysis& map, const StartLocation& self, int source,
                                    CellFlood& flood) {
    const std::vector<char> none(map.cellIndex(0, map.playableHeight), 0);
    floodGround(map, source, none, {}, flood);
    std::vector<int> best;
    for (int cell : otherStartCells(map, self)) {
        if (!flood.reached(cell)) continue;
        std::vector<int> path;
        for (int at = cell; at != source; at = flood.parentOf(at)) path.push_back(at);
        if (best.empty() || path.size() < best.size()) best = std::move(path);
    }
    std::reverse(best.begin(), best.end());
    return best;
}

// The lines across that path within the choke's distances which buildings could
// cover (at most one cell they cannot take, the gap), shortest first, each once: the
// candidate lines.
std::vector<WayOutLine> linesAcrossTheWayOut(const MapAnalysis& map, const StartLocation& self,
                                             const MapPoint& spot, const std::vector<char>& mining,
                                             CellFlood& flood) {
    const int source = cellOf(map, spot.playableCellX, spot.playableCellY);
    const std::vector<int> path = pathToNearestOther(map, self, source, flood);
    const int last = static_cast<int>(path.size()) - 1;
    std::vector<WayOutLine> lines;
    for (int i = 0; i <= last; ++i) {
        const int cell = path[static_cast<std::size_t>(i)];
        const float away =
            straightDistance(fromPlayableCell(map.frame, cellX(map, cell), cellY(map, cell)), spot);
        if (away < kChokeNearest || mining[static_cast<std::size_t>(cell)]) continue;
        if (away > kChokeFarthest) break;
        for (const Axis& axis : kAxes) {
            WayOutLine line{lineAcross(map, cellX(map, cell), cellY(map, cell), axis),
                            path[static_cast<std::size_t>(std::max(0, i - kLocalReach))],
                            path[static_cast<std::size_t>(std::min(last, i + kLocalReach))]};
            if (static_cast<int>(line.cells.size()) > 3 * kNaturalWallBuildings + 1) continue;
            if (blockedCells(map, line.cells, mining) > 1) continue;
            const bool known =
                std::any_of(lines.begin(), lines.end(),
                            [&](const WayOutLine& other) { return other.cells == line.cells; });
            if (!known) lines.push_back(std::move(line));
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const WayOutLine& a, const WayOutLine& b) {
        return a.cells.size() < b.cells.size();
    });
    return lines;
}

// The search's bounds: coverings checked and steps taken in all, and for one line.
struct SearchBounds {
    int coverings;
    int steps;
    int lineSteps;
    bool shareCoverings;  // each line gets an equal share of the coverings left
};
// The first search's lines are bounded one by one: the bound in all never binds.
constexpr SearchBounds kFirstBounds{kNaturalWallTrialLimit,
                                    2 * kNaturalWallStepLimit* static_cast<int>(kNaturalWallLines),
                                    kNaturalWallStepLimit, true};
constexpr SearchBounds kProofBounds{kNaturalWallProofCoverings, kNaturalWallProofSteps,
                                    kNaturalWallProofSteps, false};

// What the searches at one natural share: its mining area, the candidate lines with
// what is known of them, the ways out that failed coverings left open (valid for
// any covering that takes none of their cells) and the scratch of the fills over
// the whole map.
struct NaturalSearch {
    const MapAnalysis& map;
    const StartLocation& start;
    const Base& natural;
    std::vector<char> mining;
    std::vector<WayOutLine> lines;
    KeptWays kept;
    CellFlood& flood;
};

// Searches the first `count` lines of `lines` in order for a wall of the kind within
// the bounds; the verdict and its figures go into `search`.
std::optional<Wall> searchLines(NaturalSearch& at, const std::vector<WayOutLine*>& candidates,
                                std::size_t count, const WallKind& kind, const SearchBounds& bounds,
                                WallSearch& search) {
    const MapAnalysis& map = at.map;
    const std::vector<WayOutLine*> lines(
        candidates.begin(),
        candidates.begin() + static_cast<std::ptrdiff_t>(std::min(count, candidates.size())));
    Wall wall;
    search = WallSearch{};
    search.maxBuildings = kind.maxBuildings;
    search.candidateLines = static_cast<int>(candidates.size());
    bool stopped = lines.size() < candidates.size();
    int trialsLeft = bounds.coverings;
    int stepsLeft = bounds.steps;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (trialsLeft <= 0 || stepsLeft <= 0) {
            stopped = true;
            break;
        }
        WayOutLine& line = *lines[index];
        // Each line may spend its share of what is left, so that a line whose
        // coverings all fail cannot leave none to the lines after it.
        const int share = bounds.shareCoverings
                              ? trialsLeft / static_cast<int>(lines.size() - index)
                              : trialsLeft;
        const int granted = std::max(share, 1);
        int lineTrials = granted;
        LineCheck check = makeLineCheck(map, at.start, *at.natural.townHall, line, at.flood);
        ++search.lines;
        if (line.closes < 0) {
            bool blind = false;
            line.closes = lineClosesLocally(check, blind) &&
                          closesTheWayOut(map, at.start, at.natural, line, at.kept, at.flood);
            line.windowBlind = blind;
        }
        stopped = stopped || line.windowBlind;
        if (!line.closes) continue;
        CoveringSearch covering{kind, check, at.kept, lineTrials,
                                std::min(bounds.lineSteps, stepsLeft)};
        const bool found = searchCoverings(covering, at.mining, wall);
        trialsLeft -= granted - lineTrials;
        stepsLeft -= covering.steps;
        search.coverings += covering.checked;
        if (found) {
            search.verdict = WallVerdict::Found;
            return wall;
        }
        stopped = stopped || covering.stopped;
    }
    search.verdict = stopped ? WallVerdict::StoppedAtLimit : WallVerdict::NoneExists;
    return std::nullopt;
}

}  // namespace

bool reaches(const MapAnalysis& map, const MapPoint& from, const MapPoint& to,
             const std::vector<char>& closed) {
    if (!map.insidePlayable(from.playableCellX, from.playableCellY) ||
        !map.insidePlayable(to.playableCellX, to.playableCellY)) {
        return false;
    }
    CellFlood flood;
    return floodGround(map, cellOf(map, from.playableCellX, from.playableCellY), closed,
                       {cellOf(map, to.playableCellX, to.playableCellY)}, flood) >= 0;
}

std::vector<char> miningArea(const MapAnalysis& map, const Base& natural) {
    std::vector<char> mask(map.cellIndex(0, map.playableHeight), 0);
    if (!natural.townHall) return mask;
    const MapPoint& spot = *natural.townHall;
    const int reach = 14;
    for (int py = spot.playableCellY - reach; py <= spot.playableCellY + reach; ++py) {
        for (int px = spot.playableCellX - reach; px <= spot.playableCellX + reach; ++px) {
            if (!map.insidePlayable(px, py)) continue;
            const MapPoint centre = fromPlayableCell(map.frame, px, py);
            bool inside =
                std::abs(px - spot.playableCellX) <= 2 && std::abs(py - spot.playableCellY) <= 2;
            for (const Resource* resource : natural.resourceList) {
                if (inside) break;
                inside = distanceToSegment(centre.x, centre.y, spot.x, spot.y, resource->x,
                                           resource->y) <= kMiningLaneHalfWidth;
            }
            if (inside) mask[map.cellIndex(px, py)] = 1;
        }
    }
    return mask;
}

bool reachesAnyOf(const MapAnalysis& map, const MapPoint& from, const std::vector<int>& targets,
                  const std::vector<char>& closed) {
    CellFlood flood;
    return reachesAnyOf(map, from, targets, closed, flood);
}

bool reachesAnyOf(const MapAnalysis& map, const MapPoint& from, const std::vector<int>& targets,
                  const std::vector<char>& closed, CellFlood& flood) {
    if (!map.insidePlayable(from.playableCellX, from.playableCellY) || targets.empty())
        return false;
    return floodGround(map, cellOf(map, from.playableCellX, from.playableCellY), closed, targets,
                       flood) >= 0;
}

bool reachesOtherStart(const MapAnalysis& map, const MapPoint& from, const StartLocation& self,
                       const std::vector<char>& closed) {
    return reachesAnyOf(map, from, otherStartCells(map, self), closed);
}

NaturalWalls findNaturalWalls(const MapAnalysis& map, const StartLocation& start) {
    CellFlood flood;
    return findNaturalWalls(map, start, flood);
}

NaturalWalls findNaturalWalls(const MapAnalysis& map, const StartLocation& start,
                              CellFlood& flood) {
    NaturalWalls walls;
    const Base* natural = start.naturalBase;
    if (!natural || !natural->townHall) return walls;
    NaturalSearch at{map, start, *natural, miningArea(map, *natural), {}, {}, flood};
    at.lines = linesAcrossTheWayOut(map, start, *natural->townHall, at.mining, at.flood);
    std::vector<WayOutLine*> gapLines, threeLines;
    for (WayOutLine& line : at.lines) {
        gapLines.push_back(&line);
        // Every cell covered: no cell the buildings cannot take, at most three across.
        if (static_cast<int>(line.cells.size()) <= 3 * kNaturalThreeWallBuildings &&
            blockedCells(map, line.cells, at.mining) == 0)
            threeLines.push_back(&line);
    }
    // The first search, quick on ladder maps, gives the wall where it finds one; where
    // it stops at its bounds the search for a proof goes on with wider ones.
    walls.gapWall =
        searchLines(at, gapLines, kNaturalWallLines, kGapWall, kFirstBounds, walls.gapSearch);
    if (walls.gapSearch.verdict == WallVerdict::StoppedAtLimit) {
        walls.gapWall = searchLines(at, gapLines, kNaturalWallProofLines, kGapWall, kProofBounds,
                                    walls.gapSearch);
    }
    walls.threeWall = searchLines(at, threeLines, kNaturalWallProofLines, kThreeWall, kProofBounds,
                                  walls.threeSearch);
    return walls;
}

std::optional<Wall> findNaturalWall(const MapAnalysis& map, const StartLocation& start) {
    return findNaturalWalls(map, start).gapWall;
}

}  // namespace mapvane_internal
