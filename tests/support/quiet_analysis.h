// A map loaded and analysed by every pass with the program's messages held back, for
// tests that check what the passes found rather than what they said.
#pragma once

#include <gtest/gtest.h>

#include "job/analysis_passes.h"
#include "loading/map_archive.h"
#include "model/map_analysis.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

// The load's status (0: loaded); the passes run only on a loaded map.
// loadMap(map) with the loader's messages kept off the test's output; its result.
inline int loadQuietly(MapAnalysis& map) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int loaded = loadMap(map);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return loaded;
}

inline int loadAndAnalyseQuietly(MapAnalysis& map) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int loaded = loadMap(map);
    if (loaded == 0) runAnalysisPasses(map);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return loaded;
}
