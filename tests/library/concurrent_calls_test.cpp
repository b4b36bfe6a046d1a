// The library called from two threads at once, each with its own settings folder:
// each call answers what it answers alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <mapvane/mapvane.h>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// What the calls are compared by: the bases' places and amounts, and the grids.
struct Answer {
    std::vector<float> bases;  // x, y, minerals, gas of each base in list order
    std::vector<std::uint8_t> ground;
    std::vector<std::int32_t> regions;
};

// Settings and map are local to the call, so two threads running this share no object of the
// test's own. Only the copied figures outlive the map.
Answer answerOf(const std::string& path, const std::string& settingsFolder) {
    mapvane::Settings settings;
    settings.folder = settingsFolder;
    const mapvane::Map map = mapvane::analyse(path, settings);
    Answer answer;
    for (const mapvane::Base& base : map.bases()) {
        // Four floats go in per base, so the figures of base i start at index 4 * i, and a base
        // too many or too few also makes the vectors differ.
        answer.bases.insert(answer.bases.end(),
                            {base.position.x, base.position.y, base.minerals, base.gas});
    }
    answer.ground = map.layer(mapvane::Layer::Ground);
    answer.regions = map.regionGrid();
    return answer;
}

class ConcurrentCalls : public testing::Test {
  protected:
    void SetUp() override {
        other = makeTempDirectory("library-settings");
        // One changed default sets this folder apart from the shipped settings, so that a call
        // which picked up the other call's settings can show in the amounts.
        std::ofstream(other + "/constants.txt") << "float defaultMineralAmount = 1000\n";
    }
    void TearDown() override { std::filesystem::remove_all(other); }
    std::string other;
};

TEST_F(ConcurrentCalls, TwoMapsWithTwoSettingsFoldersAtOnceAnswerAsAlone) {
    const std::string first = realMapPath("LeyLinesAIE");
    const std::string second = eraMapsDirectory() + "/Metalopolis.SC2Map";
    for (const std::string& path : {first, second}) {
        if (!std::filesystem::exists(path)) GTEST_SKIP() << "no map " << path;
    }
    const std::string shipped = sourceDirectory() + "/data";
    // Both reference answers are taken one after the other, before any thread starts.
    const Answer firstAlone = answerOf(first, shipped);
    const Answer secondAlone = answerOf(second, other);
    // How the two calls overlap differs from run to run, so several rounds give them more chances
    // to meet.
    for (int round = 0; round < 3; ++round) {
        Answer firstTogether;
        Answer secondTogether;
        // Each thread writes its own Answer through a reference. Both are joined before the
        // answers are read and before the round's variables go out of scope. An exception leaving
        // either lambda would end the whole test program.
        std::thread one([&] { firstTogether = answerOf(first, shipped); });
        std::thread two([&] { secondTogether = answerOf(second, other); });
        one.join();
        two.join();
        SCOPED_TRACE(round);
        // The floats are compared exactly: the same map with the same settings has to give the
        // same values, not merely close ones.
        EXPECT_EQ(firstTogether.bases, firstAlone.bases);
        EXPECT_EQ(firstTogether.ground, firstAlone.ground);
        EXPECT_EQ(firstTogether.regions, firstAlone.regions);
        EXPECT_EQ(secondTogether.bases, secondAlone.bases);
        EXPECT_EQ(secondTogether.ground, secondAlone.ground);
        EXPECT_EQ(secondTogether.regions, secondAlone.regions);
    }
}

}  // namespace
