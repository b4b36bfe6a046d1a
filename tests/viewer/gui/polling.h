// The tests wait for conditions, never for fixed times: a slow machine only makes
// them take longer.
#pragma once

#include <chrono>
#include <thread>

// Polls `condition` every 50 ms until it holds or timeoutSeconds pass.
template <typename Condition>
bool waitUntil(Condition condition, double timeoutSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
