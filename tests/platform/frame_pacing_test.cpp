// How long the main loop sleeps after a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame_pacing.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

struct DelayCase {
    std::string name;
    int refreshRate;
    double frameSeconds;
    double expectedDelay;
};

// The limit is half a refresh period. At 60 Hz the period is 16.67 ms and half of it 8.33 ms: a
// frame of 8 ms sleeps the remaining 8.67 ms, one of 8.33 ms or more not at all.
TEST(FramePacing, SleepsOnlyAfterFramesMuchShorterThanARefresh) {
    const std::vector<DelayCase> cases = {
        {"fast frame sleeps out the period", 60, 0.002, 1.0 / 60.0 - 0.002},
        {"unknown rate counts as 60 Hz", 0, 0.001, 1.0 / 60.0 - 0.001},
        {"144 Hz display", 144, 0.001, 1.0 / 144.0 - 0.001},
        {"a swap that waited for the display does not sleep", 60, 0.0166, 0.0},
        {"just under half a period still sleeps", 60, 0.008, 1.0 / 60.0 - 0.008},
        {"half a period or more does not sleep", 60, 1.0 / 120.0, 0.0},
        {"a slow frame does not sleep", 60, 0.05, 0.0},
        {"a clock that went back does not sleep", 60, -0.5, 0.0}};
    for (const DelayCase& c : cases) {
        // Starting at 100 rather than 0 shows that only the difference of the two times counts;
        // the tolerance absorbs the rounding this adds.
        const FramePacer pacer = makeFramePacer(c.refreshRate, 100.0);
        EXPECT_NEAR(pacingDelay(pacer, 100.0 + c.frameSeconds), c.expectedDelay, 1e-9) << c.name;
    }
}

}  // namespace
