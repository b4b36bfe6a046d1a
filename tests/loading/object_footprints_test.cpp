// Footprints of the game's data on the map: the quarter turn of a rotation.
#include "loading/object_footprints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

TEST(NearestQuarterTurns, RoundsToTheNearestTurnWhateverTheRotation) {
    struct Case {
        float degrees;
        int turns;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases{
        {0.0f, 0},    {44.0f, 0},    {46.0f, 1},     {90.0f, 1},         {180.0f, 2}, {270.0f, 3},
        {314.0f, 3},  {316.0f, 0},   {-90.0f, 3},    {-46.0f, 3},        {450.0f, 1}, {-630.0f, 1},
        {3690.0f, 1}, {infinity, 0}, {-infinity, 0}, {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearestQuarterTurns(c.degrees), c.turns) << c.degrees;
    }
    // Far beyond any int of quarter turns: still one of the four (the sanitized run
    // sees a conversion out of range).
    for (const float degrees : {3.8e25f, -3.8e25f, std::numeric_limits<float>::max()}) {
        const int turns = nearestQuarterTurns(degrees);
        EXPECT_GE(turns, 0) << degrees;
        EXPECT_LE(turns, 3) << degrees;
    }
}

}  // namespace
