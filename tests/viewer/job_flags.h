// The analysis job's flags are process-wide. A test that starts the job or reads its
// flags derives from this fixture: it begins with none raised and leaves none raised,
// whatever ran before it, so the tests pass in any order.
#pragma once

#include <gtest/gtest.h>

#include "config/configuration.h"
#include "job/analysis_job.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

class JobFlagsCleared : public ::testing::Test {
  protected:
    // As the program does at start-up, before any job (startUpAnalysis).
    static void SetUpTestSuite() { startUpSettings(); }
    void SetUp() override { clearJobFlags(); }
    void TearDown() override {
        waitForAnalysis();
        clearJobFlags();
    }

  private:
    static void clearJobFlags() {
        droppedPath[0] = '\0';
        loadingStarted = false;
        resultsReady = false;
        imageDirty = false;
    }
};
