#include "analysis/clock_positions.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "model/map_point.h"
#include "model/placed_objects.h"

namespace mapvane_internal {

namespace {

// Thirteen 30-degree bins from -165 degrees; 9 o'clock straddles the negative x
// axis, so it has two bins (0 and 12) that count as one hour.
constexpr int kBinCount = 13;
constexpr float kFirstBinLimit = -2.8797932f;  // -165 degrees
constexpr float kBinWidth = 0.5235988f;        // 30 degrees

struct ClockBin {
    const char* label;
    int number;
};

constexpr ClockBin kClockBins[kBinCount] = {
    {"9 o'clock", 9},   {"8 o'clock", 8},   {"7 o'clock", 7}, {"6 o'clock", 6}, {"5 o'clock", 5},
    {"4 o'clock", 4},   {"3 o'clock", 3},   {"2 o'clock", 2}, {"1 o'clock", 1}, {"12 o'clock", 12},
    {"11 o'clock", 11}, {"10 o'clock", 10}, {"9 o'clock", 9},
};

// Upper limits, accumulated in float as the bins were defined.
std::array<float, kBinCount> binLimits() {
    std::array<float, kBinCount> limits{};
    limits[0] = kFirstBinLimit;
    for (int j = 1; j < kBinCount; ++j) limits[j] = limits[j - 1] + kBinWidth;
    return limits;
}

// First bin whose limit lies above the angle; atan2 stays within the last limit.
int binOf(float angle, const std::array<float, kBinCount>& limits) {
    for (int j = 0; j < kBinCount; ++j) {
        if (limits[j] > angle) return j;
    }
    return kBinCount - 1;
}

float angleFromCentre(const MapAnalysis& map, const StartLocation& location) {
    const float centreX = static_cast<float>(map.playableVertexCountX / 2 + map.frame.left);
    const float centreY = static_cast<float>(map.playableVertexCountY / 2 + map.frame.bottom);
    const float dy = location.y - centreY;
    const float dx = location.x - centreX;
    return static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
}

void numberInListOrder(MapAnalysis& map) {
    int number = 1;
    for (const std::unique_ptr<StartLocation>& location : map.startLocations) {
        location->label = std::to_string(number);
        location->clockNumber = number;
        ++number;
    }
}

}  // namespace

void assignClockPositions(MapAnalysis& map) {
    const std::array<float, kBinCount> limits = binLimits();
    std::array<bool, kBinCount> taken{};
    bool collision = false;
    for (const std::unique_ptr<StartLocation>& location : map.startLocations) {
        const int bin = binOf(angleFromCentre(map, *location), limits);
        if (taken[bin]) collision = true;
        taken[bin] = true;
        if (bin == 0 || bin == kBinCount - 1) taken[0] = taken[kBinCount - 1] = true;
        location->label = kClockBins[bin].label;
        location->clockNumber = kClockBins[bin].number;
    }
    if (collision) numberInListOrder(map);
}

}  // namespace mapvane_internal
