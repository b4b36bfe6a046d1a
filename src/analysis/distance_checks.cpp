// The spawn-pairs rule: the rush distances of every two start locations, town hall
// to town hall in Probe seconds at Faster (as contests ask for them), and whether the
// map's symmetry makes the pair fair: some symmetry under which every object has a
// partner swaps the two.
#include <algorithm>
#include <cmath>

#include "analysis/map_checks.h"
#include "analysis/shortest_paths.h"
#include "model/map_analysis.h"

namespace {

int startIndex(const MapAnalysis& map, const std::string& label) {
    for (std::size_t i = 0; i < map.startLocations.size(); ++i) {
        if (map.startLocations[i]->label == label) return static_cast<int>(i);
    }
    return -1;
}

bool near(const MapAnalysis& map, float x, float y, int start, float shift) {
    const StartLocation& s = *map.startLocations[static_cast<std::size_t>(start)];
    return std::fabs(s.x - x) <= shift + 0.01f && std::fabs(s.y - y) <= shift + 0.01f;
}

// Whether a symmetry of the list takes each of the two start locations to the other.
bool swappedBySymmetry(const MapAnalysis& map, const std::vector<Symmetry>& symmetries, int a,
                       int b, float shift) {
    if (a < 0 || b < 0) return false;
    const StartLocation& first = *map.startLocations[static_cast<std::size_t>(a)];
    const StartLocation& second = *map.startLocations[static_cast<std::size_t>(b)];
    for (const Symmetry& symmetry : symmetries) {
        float ax = 0.0f, ay = 0.0f, bx = 0.0f, by = 0.0f;
        applySymmetry(symmetry, first.x, first.y, ax, ay);
        applySymmetry(symmetry, second.x, second.y, bx, by);
        if (near(map, ax, ay, b, shift) && near(map, bx, by, a, shift)) return true;
    }
    return false;
}

// The natural pair of two start locations, or null.
const mapvane::Pair* naturalPair(const MapFigures& figures, const mapvane::StartLocation& a,
                                 const mapvane::StartLocation& b) {
    for (const mapvane::Pair& pair : figures.pairs) {
        if (pair.kind != kNaturalKind) continue;
        if ((pair.firstBase == a.naturalBase && pair.secondBase == b.naturalBase) ||
            (pair.firstBase == b.naturalBase && pair.secondBase == a.naturalBase))
            return &pair;
    }
    return nullptr;
}

const mapvane::StartLocation* startLabelled(const MapFigures& figures, const std::string& label) {
    for (const mapvane::StartLocation& start : figures.startLocations) {
        if (start.label == label) return &start;
    }
    return nullptr;
}

std::string naturalText(const MapFigures& figures, const mapvane::StartLocation* a,
                        const mapvane::StartLocation* b) {
    const mapvane::Pair* pair = a && b ? naturalPair(figures, *a, *b) : nullptr;
    if (!pair) return "no natural pair";
    const mapvane::Distances& d = pair->hallToHall ? *pair->hallToHall : pair->distances;
    if (d.ground >= unreachedDistance) return "naturals not linked by ground";
    return checkText("natural to natural %.1f s", d.probeSecondsFaster);
}

}  // namespace

MapCheck checkSpawnPairs(const MapAnalysis& map, const CheckThresholds& limits) {
    const MapFigures& figures = map.figures;
    MapCheck check;
    check.id = "spawn-pairs";
    check.threshold = checkText(
        "main to main by ground at least %.0f s (Probe, Faster; warn), every pair linked by "
        "ground (fail) and swapped by the map's symmetry (warn)",
        limits.rushMinSeconds);
    const std::vector<Symmetry> symmetries = objectSymmetries(map, limits.symmetryShift);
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
        if (linked && d.probeSecondsFaster < limits.rushMinSeconds)
            check.verdict = std::max(check.verdict, Verdict::Warn);
        if (!fair) {
            ++unfair;
            check.verdict = std::max(check.verdict, Verdict::Warn);
        }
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
    }
    check.figure = checkText("%zu pairs, shortest main to main %.1f s, %d not swapped by symmetry",
                             figures.startLocationPairs.size(), std::max(shortest, 0.0f), unfair);
    return check;
}
