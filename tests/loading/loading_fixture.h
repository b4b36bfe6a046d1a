// Shared by the reader tests: a fresh directory per test, its own settings, a
// way to write an archive and load it while capturing what was logged, and a map
// prepared in memory for readers that work on bytes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/configuration.h"
#include "loading/map_archive.h"
#include "loading/map_info.h"
#include "model/map_analysis.h"
#include "support/map_builder.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

struct LoadOutcome {
    int status = 0;
    std::string out;  // standard output: progress lines
    std::string err;  // standard error: warnings and errors
};

class LoadingFixture : public ::testing::Test {
  protected:
    void SetUp() override { directory = makeTempDirectory("loading"); }
    void TearDown() override {
        map.reset();
        std::filesystem::remove_all(directory);
    }

    std::string archivePath(const std::string& baseName) const {
        return directory + "/" + baseName + ".SC2Map";
    }

    // Loads the archive baseName.SC2Map of the test directory into map.
    LoadOutcome loadArchive(const std::string& baseName) {
        map = std::make_unique<MapAnalysis>(directory + "/", baseName, baseName + ".SC2Map",
                                            settings);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        LoadOutcome outcome;
        outcome.status = loadMap(*map);
        outcome.out = ::testing::internal::GetCapturedStdout();
        outcome.err = ::testing::internal::GetCapturedStderr();
        return outcome;
    }

    LoadOutcome writeAndLoad(const TestMapParts& parts, const std::string& baseName = "test") {
        EXPECT_TRUE(writeTestMap(archivePath(baseName), parts));
        return loadArchive(baseName);
    }

    std::string directory;
    // The settings every load of the test reads: none but the built-in defaults until
    // the test fills them.
    std::shared_ptr<Configuration> settings = std::make_shared<Configuration>();
    std::unique_ptr<MapAnalysis> map;
};

// Runs f with both standard streams captured; answers what went to standard error.
template <typename F>
std::string stderrOf(F f) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    f();
    ::testing::internal::GetCapturedStdout();
    return ::testing::internal::GetCapturedStderr();
}

// A map in memory whose MapInfo says width x height with the given playable rectangle.
inline std::unique_ptr<MapAnalysis> makeSizedMap(int width, int height, int left, int bottom,
                                                 int right, int top) {
    auto made = std::make_unique<MapAnalysis>("/nowhere/", "memory", "memory.SC2Map",
                                              std::make_shared<const Configuration>());
    MapInfoFields fields;
    fields.width = static_cast<std::uint32_t>(width);
    fields.height = static_cast<std::uint32_t>(height);
    fields.left = static_cast<std::uint32_t>(left);
    fields.bottom = static_cast<std::uint32_t>(bottom);
    fields.right = static_cast<std::uint32_t>(right);
    fields.top = static_cast<std::uint32_t>(top);
    applyMapInfo(fields, *made);
    return made;
}

// Layer bytes of one playable cell as seven characters, layer 0 first: "1111111".
inline std::string layersOf(const MapAnalysis& m, int px, int py) {
    std::string mask;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        mask += m.isOpenCell(px, py, layer) ? '1' : '0';
    }
    return mask;
}
