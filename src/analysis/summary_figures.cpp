/*
 * Derives the summary's pairs, times and texts from finished analysis figures. Bases are filtered
 * by role and paired for the main and natural routes; each distance is divided by a unit's speed
 * and printed together with that time. The roles and owners must have been assigned before, since
 * pairs and titles are read from them.
 */
#include "analysis/summary_figures.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace mapvane_internal {

namespace {

// Distance covered per second: a ground distance of 28.125 at kProbeSpeed takes 10 seconds.
constexpr float kOverlordSpeed = 0.586f;
constexpr float kProbeSpeed = 2.8125f;
constexpr float kReaperSpeed = 3.75f;
constexpr int kCellsPerCommandCentre = 25;

std::vector<Base*> basesWithRole(const std::vector<Base*>& bases, BaseRole role) {
    std::vector<Base*> chosen;
    for (Base* base : bases) {
        if (base->role == role) chosen.push_back(base);
    }
    return chosen;
}

// Each unordered pair once, the earlier base first: four bases give six pairs, fewer than two give
// none.
void addAllPairs(const std::vector<Base*>& bases, std::vector<BasePair>& pairs) {
    for (std::size_t i = 0; i < bases.size(); ++i) {
        for (std::size_t j = i + 1; j < bases.size(); ++j) pairs.emplace_back(bases[i], bases[j]);
    }
}

// Room for the longest line, an unreached distance with its time.
constexpr std::size_t kLineSize = 96;

// A base without an owner shows as 0.
int ownerClockNumber(const Base& base) { return base.owner ? base.owner->clockNumber : 0; }

}  // namespace

// The pairs hold the given pointers and own nothing, so the bases must outlive them.
BasePairs basePairsOf(const std::vector<Base*>& bases) {
    BasePairs pairs;
    addAllPairs(basesWithRole(bases, Main), pairs.mains);
    addAllPairs(basesWithRole(bases, Natural), pairs.naturals);
    return pairs;
}

BasePairs basePairsOf(const MapAnalysis& map) {
    std::vector<Base*> bases;
    for (const auto& base : map.bases) bases.push_back(base.get());
    return basePairsOf(bases);
}

float overlordSeconds(float airDistance) { return airDistance / kOverlordSpeed; }
float probeSeconds(float groundDistance) { return groundDistance / kProbeSpeed; }
float reaperSeconds(float cliffDistance) { return cliffDistance / kReaperSpeed; }
float fasterSeconds(float normalSeconds) { return normalSeconds / kFasterSpeedFactor; }

std::string playableAreaText(int playableWidth, int playableHeight) {
    return std::to_string(playableWidth) + " x " + std::to_string(playableHeight);
}

namespace {

// A total as a whole number; values no integer holds (never met with amounts in
// range) saturate instead of overflowing the conversion.
long long wholeTotal(float total) {
    // Lies below the largest long long, about 9.22e18, so converting the limit itself cannot
    // overflow. NaN is handled first because it would fail both comparisons and reach the cast.
    constexpr float kLimit = 9.0e18f;
    if (std::isnan(total)) return 0;
    if (total >= kLimit) return static_cast<long long>(kLimit);
    if (total <= -kLimit) return -static_cast<long long>(kLimit);
    return static_cast<long long>(total);
}

}  // namespace

// Fractions are cut off, not rounded: 1499.9 shows as 1499.
std::string resourceTotalsText(float totalMinerals, float totalGas) {
    return std::to_string(wholeTotal(totalMinerals)) + " M   " +
           std::to_string(wholeTotal(totalGas)) + " G   ";
}

std::string opennessText(float averageOpenness) {
    // The longest finite float takes 39 digits before the point and six after it, which fits with
    // a sign.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(averageOpenness));
    return text;
}

namespace {

// "Label: distance (Unit: seconds s)", both to one decimal.
std::string figureLine(const char* label, const char* unit, float distance, float seconds) {
    char text[kLineSize];
    std::snprintf(text, sizeof text, "%s: %.1f (%s: %.1fs)", label, static_cast<double>(distance),
                  unit, static_cast<double>(seconds));
    return text;
}

}  // namespace

std::string airLine(float airDistance) {
    return figureLine("Air", "Overlord", airDistance, overlordSeconds(airDistance));
}

std::string groundLine(float groundDistance) {
    return figureLine("Ground", "Probe", groundDistance, probeSeconds(groundDistance));
}

std::string cliffLine(float cliffDistance) {
    return figureLine("Cliff", "Reaper", cliffDistance, reaperSeconds(cliffDistance));
}

std::string pairTitle(const Base& first, const Base& second, BaseRole pairRole) {
    char text[kLineSize];
    if (pairRole == Natural) {
        std::snprintf(text, sizeof text, "nat (%d) to nat (%d)", ownerClockNumber(first),
                      ownerClockNumber(second));
    } else {
        // Any role other than Natural gets the main title.
        std::snprintf(text, sizeof text, "main (%d) to main (%d)", ownerClockNumber(first),
                      ownerClockNumber(second));
    }
    return text;
}

int commandCentresInMain(const StartLocation& location) {
    // Whole command centres only: 74 cells give 2. The -1 of a main without a choke gives 0, since
    // integer division rounds toward zero.
    return location.spaceInMain / kCellsPerCommandCentre;
}

}  // namespace mapvane_internal
