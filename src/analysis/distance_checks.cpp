// The spawn-pairs rule: the rush distances of every two start locations, town hall
// to town hall in Probe seconds at Faster (as contests ask for them), and whether the
// map's symmetry makes the pair fair: some symmetry under which every object has a
// partner swaps the two.
#include <algorithm>
#include <cmath>

#include "analysis/map_checks.h"
#include "analysis/shortest_paths.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

namespace {

// The first start location with the label wins. -1 stands for no match; swappedBySymmetry turns it
// down before indexing, so a pair with an unknown label counts as not swapped.
int startIndex(const MapAnalysis& map, const std::string& label) {
    for (std::size_t i = 0; i < map.startLocations.size(); ++i) {
        if (map.startLocations[i]->label == label) return static_cast<int>(i);
    }
    return -1;
}

// Compares each axis on its own, so the tolerance is a square, not a circle: with a shift of 1, a
// point off by 1 in both x and y still matches. The extra 0.01 absorbs float rounding in the
// mapped coordinates. `start` is used as an index unchecked, so callers must rule out -1 first.
bool near(const MapAnalysis& map, float x, float y, int start, float shift) {
    const StartLocation& s = *map.startLocations[static_cast<std::size_t>(start)];
    return std::fabs(s.x - x) <= shift + 0.01f && std::fabs(s.y - y) <= shift + 0.01f;
}

// Whether a symmetry of the list takes each of the two start locations to the other.
bool swappedBySymmetry(const MapAnalysis& map, const std::vector<Symmetry>& symmetries, int a,
                       int b, float shift) {
    // Must come before the two lookups below, which cast the indices to an unsigned type.
    if (a < 0 || b < 0) return false;
    const StartLocation& first = *map.startLocations[static_cast<std::size_t>(a)];
    const StartLocation& second = *map.startLocations[static_cast<std::size_t>(b)];
    for (const Symmetry& symmetry : symmetries) {
        float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
        applySymmetry(symmetry, first.x, first.y, ax, ay);
        applySymmetry(symmetry, second.x, second.y, bx, by);
        // Both directions are tested because a symmetry that takes a to b need not take b back to
        // a. Under a quarter turn of four starts, a lands on b but b lands on the next one, so
        // that turn alone does not make the pair fair.
        if (near(map, ax, ay, b, shift) && near(map, bx, by, a, shift)) return true;
    }
    return false;
}

// The natural pair of two start locations, or null.
const mapvane::Pair* naturalPair(const MapFigures& figures, const mapvane::StartLocation& a,
                                 const mapvane::StartLocation& b) {
    // The two bases may be stored in either order, so both are compared. The result points into
    // figures.pairs and holds only as long as that vector is left unchanged.
    for (const mapvane::Pair& pair : figures.pairs) {
        if (pair.kind != kNaturalKind) continue;
        if ((pair.firstBase == a.naturalBase && pair.secondBase == b.naturalBase) ||
            (pair.firstBase == b.naturalBase && pair.secondBase == a.naturalBase))
            return &pair;
    }
    return nullptr;
}

// Returns a pointer into figures.startLocations, or null for an unknown label; checkSpawnPairs
// tests for null before it dereferences the result.
const mapvane::StartLocation* startLabelled(const MapFigures& figures, const std::string& label) {
    for (const mapvane::StartLocation& start : figures.startLocations) {
        if (start.label == label) return &start;
    }
    return nullptr;
}

// Accepts null for either start location and then reports no natural pair, so the caller can build
// its finding before checking the pointers.
std::string naturalText(const MapFigures& figures, const mapvane::StartLocation* a,
                        const mapvane::StartLocation* b) {
    const mapvane::Pair* pair = a && b ? naturalPair(figures, *a, *b) : nullptr;
    if (!pair) return "no natural pair";
    // The hall-to-hall distances are preferred, to measure the naturals the way the mains are
    // measured; the pair's own distances are the fallback.
    const mapvane::Distances& d = pair->hallToHall ? *pair->hallToHall : pair->distances;
    // Tested before the seconds are printed, since a time means nothing without a ground path.
    if (d.ground >= unreachedDistance) return "naturals not linked by ground";
    return checkText("natural to natural %.1f s", d.probeSecondsFaster);
}

// What one player gets from a start location, for the side-by-side comparison of a
// pair no symmetry makes fair.
struct PlayerFigures {
    float mainCells = 0.0f;      // Buildable cells of the main
    float mainToNatural = 0.0f;  // ground cells from the start to its natural's hall
    float basesOwned = 0.0f;     // bases it owns by distance
    float mineralsOwned = 0.0f;
    bool naturalCloses = false;  // three 3 x 3 close its natural
};

// `buildable` is indexed by region number. A figure that cannot be found keeps its zero, which
// apart() then compares like a real value.
PlayerFigures playerFigures(const MapAnalysis& map, const std::vector<int>& buildable,
                            const mapvane::StartLocation& start) {
    const MapFigures& figures = map.figures;
    PlayerFigures player;
    if (start.mainRegion > 0 && start.mainRegion < static_cast<int>(buildable.size()))
        player.mainCells =
            static_cast<float>(buildable[static_cast<std::size_t>(start.mainRegion)]);
    // startGrids runs parallel to startLocations, so index i serves both; the loop stops at the
    // shorter of the two. naturalBase counts from 1, hence the range test and the - 1 below.
    for (std::size_t i = 0; i < figures.startLocations.size() && i < figures.startGrids.size();
         ++i) {
        if (figures.startLocations[i].label != start.label || start.naturalBase < 1 ||
            start.naturalBase > static_cast<int>(figures.bases.size()))
            continue;
        const mapvane::Base& natural =
            figures.bases[static_cast<std::size_t>(start.naturalBase - 1)];
        if (!natural.townHall) continue;
        // Map position to playable cell: with a frame.left of 8, a hall at x = 40.5 lies in cell
        // 40 - 8 = 32. The grid value at that cell is the walk from this start.
        const int px = static_cast<int>(natural.townHall->x) - map.frame.left;
        const int py = static_cast<int>(natural.townHall->y) - map.frame.bottom;
        if (map.insidePlayable(px, py))
            player.mainToNatural = figures.startGrids[i].distances[map.cellIndex(px, py)];
    }
    for (const mapvane::Base& base : figures.bases) {
        if (base.owner != start.label) continue;
        player.basesOwned += 1.0f;
        player.mineralsOwned += base.minerals;
    }
    player.naturalCloses = start.walls.naturalThree.has_value();
    return player;
}

// The difference is taken relative to the larger value. With a spread of 0.1, 5 bases against 4
// gives 1 / 5 = 0.2 and counts as apart, while 836 cells against 800 gives 0.04 and does not. Two
// zeros are never apart, which also avoids dividing by zero.
bool apart(float a, float b, float spread) {
    const float larger = std::max(std::fabs(a), std::fabs(b));
    return larger > 0.0f && std::fabs(a - b) / larger > spread;
}

// "main 836 / 836 Buildable cells, ..." and the rows further apart than the spread.
std::string sideBySide(const PlayerFigures& a, const PlayerFigures& b, float spread, bool& differ) {
    // `differ` is only ever raised here, never cleared, so the caller has to start it at false.
    std::string rows;
    const auto row = [&](float first, float second, const std::string& text) {
        const bool far = apart(first, second, spread);
        differ = differ || far;
        rows += text + (far ? " (differ), " : ", ");
    };
    row(a.mainCells, b.mainCells,
        checkText("main %.0f / %.0f Buildable cells", a.mainCells, b.mainCells));
    row(a.mainToNatural, b.mainToNatural,
        checkText("main to natural %.1f / %.1f cells", a.mainToNatural, b.mainToNatural));
    row(a.basesOwned, b.basesOwned,
        checkText("bases owned %.0f / %.0f", a.basesOwned, b.basesOwned));
    row(a.mineralsOwned, b.mineralsOwned,
        checkText("minerals owned %.0f / %.0f", a.mineralsOwned, b.mineralsOwned));
    // A yes against a no counts as a difference whatever the spread.
    differ = differ || a.naturalCloses != b.naturalCloses;
    return rows + checkText("natural closed by three 3 x 3 %s / %s", a.naturalCloses ? "yes" : "no",
                            b.naturalCloses ? "yes" : "no");
}

}  // namespace

MapCheck checkSpawnPairs(const MapAnalysis& map, const CheckThresholds& limits) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "spawn-pairs";
    check.threshold = checkText(
        "main to main by ground at least %.0f s (Probe, Faster; warn), every pair linked by "
        "ground (fail) and swapped by the map's symmetry (warn; a pair it does not swap is "
        "shown side by side, rows further apart than the main-size spread marked)",
        limits.rushMinSeconds);
    // The symmetries and region sizes belong to the whole map, so they are computed once before
    // the loop. The same shift is used to find the symmetries and to match the start locations
    // under them.
    const std::vector<Symmetry> symmetries = objectSymmetries(map, limits.symmetryShift);
    const std::vector<int> buildable = buildableCellsPerRegion(map);
    // Negative means no linked pair seen yet; the summary clamps it to 0.0 when no pair is linked.
    float shortest = -1.0f;
    int unfair = 0;
    for (const mapvane::StartLocationPair& pair : figures.startLocationPairs) {
        const mapvane::StartLocation* a = startLabelled(figures, pair.first);
        const mapvane::StartLocation* b = startLabelled(figures, pair.second);
        const mapvane::Distances& d = pair.hallToHall;
        const bool linked = d.ground < unreachedDistance;
        const bool fair = swappedBySymmetry(map, symmetries, startIndex(map, pair.first),
                                            startIndex(map, pair.second), limits.symmetryShift);
        if (!linked) check.verdict = Verdict::Fail;
        if (linked)
            shortest =
                shortest < 0.0f ? d.probeSecondsFaster : std::min(shortest, d.probeSecondsFaster);
        // Raised through std::max so that a Fail from an earlier pair survives; this relies on
        // Verdict ordering Warn below Fail. Unlinked pairs are skipped, as they already fail and
        // have no walking time to compare.
        if (linked && d.probeSecondsFaster < limits.rushMinSeconds)
            check.verdict = std::max(check.verdict, Verdict::Warn);
        if (!fair) {
            ++unfair;
            check.verdict = std::max(check.verdict, Verdict::Warn);
        }
        // Findings are placed midway between the two starts, or at 0, 0 when a label has no
        // figures.
        const float x = a && b ? 0.5f * (a->position.x + b->position.x) : 0.0f;
        const float y = a && b ? 0.5f * (a->position.y + b->position.y) : 0.0f;
        const std::string ground =
            linked ? checkText("main to main %.1f s by ground", d.probeSecondsFaster)
                   : std::string("mains not linked by ground");
        check.findings.push_back(
            {x, y,
             checkText("%s - %s: %s, %.1f s by air (Overlord), %s; %s", pair.first.c_str(),
                       pair.second.c_str(), ground.c_str(), d.overlordSecondsFaster,
                       naturalText(figures, a, b).c_str(),
                       fair ? "fair by symmetry" : "not swapped by the map's symmetry")});
        // From here on both pointers are dereferenced, and the comparison is of use only where no
        // symmetry already makes the two sides equal.
        if (fair || !a || !b) continue;
        bool differ = false;
        const std::string rows =
            sideBySide(playerFigures(map, buildable, *a), playerFigures(map, buildable, *b),
                       limits.mainSizeSpread, differ);
        check.findings.push_back(
            {x, y,
             checkText("%s / %s side by side: %s%s", pair.first.c_str(), pair.second.c_str(),
                       rows.c_str(), differ ? "" : "; no row differs")});
    }
    check.figure = checkText("%zu pairs, shortest main to main %.1f s, %d not swapped by symmetry",
                             figures.startLocationPairs.size(), std::max(shortest, 0.0f), unfair);
    return check;
}

}  // namespace mapvane_internal
