// The library as a caller uses it: a Map moved from says so instead of crashing.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

#include <mapvane/mapvane.h>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

TEST(MovedMap, EveryCallOnAMapMovedFromThrowsAndTheNewOwnerAnswers) {
    const std::string path = realMapPath("MoveToBeacon");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no map " << path;
    mapvane::Settings settings;
    settings.folder = sourceDirectory() + "/data";
    mapvane::Map first = mapvane::analyse(path, settings);
    const std::string name = first.name();
    mapvane::Map second = std::move(first);
    EXPECT_EQ(second.name(), name);
    EXPECT_FALSE(second.layer(mapvane::Layer::Ground).empty());

    EXPECT_THROW((void)first.name(), std::logic_error);
    EXPECT_THROW((void)first.width(), std::logic_error);
    EXPECT_THROW((void)first.bases(), std::logic_error);
    EXPECT_THROW((void)first.layer(mapvane::Layer::Ground), std::logic_error);
    EXPECT_THROW((void)first.regionGrid(), std::logic_error);
    EXPECT_THROW((void)first.distance({1.5f, 1.5f}, {2.5f, 2.5f}), std::logic_error);

    first = std::move(second);  // a moved-from Map takes a new one
    EXPECT_EQ(first.name(), name);
}

}  // namespace
