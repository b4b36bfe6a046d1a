// The footprints.txt we ship reads cleanly; what the shipped game data stamps is
// tested in shipped_game_data_test.cpp.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "config/configuration.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Reads the shipped file once for the whole suite and keeps both the result and what was printed,
// so the tests must leave the shared configuration unchanged.
struct FootprintShippedTest : testing::Test {
    static Configuration shipped;
    static std::string readMessages;

    static void SetUpTestSuite() {
        // Both captures have to start before the read, or its messages would escape the check.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        readFootprints(sourceDirectory() + "/data", shipped);
        readMessages =
            testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() { shipped = Configuration(); }
};

Configuration FootprintShippedTest::shipped;
std::string FootprintShippedTest::readMessages;

using Cells = std::set<std::pair<int, int>>;

Cells cellsOf(const FootprintDef& footprint) {
    Cells cells;
    // The list is flat, x and y in turn, hence the step of two.
    for (std::size_t i = 0; i + 1 < footprint.coordinates.size(); i += 2) {
        cells.insert({footprint.coordinates[i], footprint.coordinates[i + 1]});
    }
    return cells;
}

TEST_F(FootprintShippedTest, ReadsWithoutAnyMessage) {
    EXPECT_EQ(readMessages, "");
    // Without this, a read that silently found nothing would pass here and leave the next test no
    // shapes to check.
    EXPECT_FALSE(shipped.footprintShapes.empty());
}

TEST_F(FootprintShippedTest, NoShapeListsACellTwice) {
    for (const auto& shape : shipped.footprintShapes) {
        // The set drops repeats: four listed cells with one twice give 3 * 2 = 6 against 8
        // numbers.
        EXPECT_EQ(cellsOf(*shape).size() * 2, shape->coordinates.size());
    }
}

}  // namespace
