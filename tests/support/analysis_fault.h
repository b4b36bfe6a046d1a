// Reading what an analysis fault says (model/log.h): the reason it is thrown with,
// and the error line it writes, kept off the test's output.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/log.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

struct FaultSaid {
    bool thrown = false;
    std::string reason;     // what() of the AnalysisFault
    std::string errorLine;  // what it wrote to standard error
};

inline FaultSaid faultOf(const std::function<void()>& work) {
    FaultSaid said;
    testing::internal::CaptureStderr();
    try {
        work();
    } catch (const AnalysisFault& fault) {
        said.thrown = true;
        said.reason = fault.what();
    }
    said.errorLine = testing::internal::GetCapturedStderr();
    return said;
}
