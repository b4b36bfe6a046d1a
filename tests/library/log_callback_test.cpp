// The library says nothing on its caller's streams: a map that cannot be read is an
// exception alone, and what the program would print reaches the log callback, when the
// caller sets one, without prefix or newline.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <mapvane/mapvane.h>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

namespace fs = std::filesystem;

struct Received {
    std::mutex lock;
    std::vector<std::pair<mapvane::LogLevel, std::string>> messages;
};

// Analyses path with the settings of a fresh, empty folder (so that they are read in
// this call), the caller's streams captured; returns what they got.
std::string analyseCapturingStreams(const std::string& path, bool& threw) {
    const fs::path folder =
        fs::temp_directory_path() /
        ("mapvane-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    threw = false;
    try {
        mapvane::analyse(path, mapvane::Settings{folder.string()});
    } catch (const mapvane::AnalysisError&) {
        threw = true;
    }
    std::string streams = testing::internal::GetCapturedStdout();
    streams += testing::internal::GetCapturedStderr();
    fs::remove_all(folder);
    return streams;
}

TEST(LibraryLog, AMapThatCannotBeReadIsAnExceptionAloneWithoutACallback) {
    mapvane::setLogCallback({});
    bool threw = false;
    EXPECT_EQ(analyseCapturingStreams("/nonexistent/Missing.SC2Map", threw), "");
    EXPECT_TRUE(threw);
}

TEST(LibraryLog, TheCallbackGetsTheMessagesAndTheStreamsNothing) {
    Received received;
    mapvane::setLogCallback([&received](mapvane::LogLevel level, const std::string& message) {
        const std::lock_guard<std::mutex> lock(received.lock);
        received.messages.emplace_back(level, message);
    });
    bool threw = false;
    const std::string streams = analyseCapturingStreams("/nonexistent/Missing.SC2Map", threw);
    mapvane::setLogCallback({});
    EXPECT_EQ(streams, "");
    EXPECT_TRUE(threw);
    bool footprints = false;
    bool couldNotOpen = false;
    for (const auto& [level, message] : received.messages) {
        EXPECT_FALSE(message.empty());
        EXPECT_NE(message.back(), '\n') << message;
        EXPECT_NE(message.rfind("Warning: ", 0), 0u) << message;
        if (message.rfind("Footprints read from ", 0) == 0) {
            footprints = true;
            EXPECT_EQ(level, mapvane::LogLevel::Info);
        }
        if (message.find("Could not open map Missing.SC2Map") != std::string::npos) {
            couldNotOpen = true;
            EXPECT_EQ(level, mapvane::LogLevel::Warning);
        }
    }
    EXPECT_TRUE(footprints);
    EXPECT_TRUE(couldNotOpen);
}

TEST(LibraryLog, ACallbackThatThrowsLeavesTheAnalysisAsItWas) {
    mapvane::setLogCallback(
        [](mapvane::LogLevel, const std::string&) { throw std::runtime_error("the caller's"); });
    bool threw = false;
    EXPECT_EQ(analyseCapturingStreams("/nonexistent/Missing.SC2Map", threw), "");
    mapvane::setLogCallback({});
    EXPECT_TRUE(threw);  // the AnalysisError, not the callback's exception
}

}  // namespace
