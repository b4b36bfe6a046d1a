// The colour of the Blink and Siege maps' cells.
#include "drawing/heat_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Checks that heatColor changes only the lowest byte, which is 256 minus the value (100 gives
// 0x9C) and stays at 0x02 for the cases from 254 to 450.
struct ColorCase {
    float value;
    std::uint32_t expected;
};

TEST(HeatColor, MoreTargetsAreDarkerAndNeverWrapBackToPale) {
    const std::vector<ColorCase> cases = {
        {2.0f, 0xFF6C6CFEu},   {100.0f, 0xFF6C6C9Cu}, {254.0f, 0xFF6C6C02u},
        {256.0f, 0xFF6C6C02u}, {450.0f, 0xFF6C6C02u},
    };
    for (const ColorCase& c : cases) EXPECT_EQ(heatColor(c.value), c.expected) << c.value;
}

}  // namespace
