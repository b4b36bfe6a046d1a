/*
 * Maps a cell's value to an opaque colour whose blue byte drops as the value rises.
 */
#include "drawing/heat_map.h"

#include <algorithm>

namespace mapvane_internal {

namespace {

constexpr float kDarkestValue = 254.0f;
constexpr std::uint32_t kHeatBase = 0xFF6C6C00u;

}  // namespace

std::uint32_t heatColor(float value) {
    const float shown = std::min(value, kDarkestValue);
    // For whole values the low byte is 256 - value: 3 gives 765, hence 253.
    const std::uint32_t blue = static_cast<std::uint32_t>(static_cast<int>(shown * 255.0f)) & 0xFFu;
    return kHeatBase + blue;
}

}  // namespace mapvane_internal
