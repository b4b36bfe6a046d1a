/*
 * Times each frame from the end of the previous endFrame and sleeps only after a short one.
 */
#include "platform/frame_pacing.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <thread>

namespace mapvane_internal {

FramePacer makeFramePacer(int refreshRate, double now) {
    FramePacer pacer;
    pacer.framePeriod = 1.0 / (refreshRate > 0 ? refreshRate : 60);
    pacer.frameStart = now;
    return pacer;
}

double pacingDelay(const FramePacer& pacer, double now) {
    const double elapsed = now - pacer.frameStart;
    // At 60 Hz the period is about 16.7 ms: a 3 ms frame sleeps 13.7 ms, a 9 ms frame not at all.
    if (elapsed < 0.0 || elapsed >= pacer.framePeriod / 2.0) return 0.0;
    return pacer.framePeriod - elapsed;
}

void endFrame(FramePacer& pacer) {
    const double delay = pacingDelay(pacer, glfwGetTime());
    if (delay > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    // Read after the sleep, so the sleep is not counted into the next frame.
    pacer.frameStart = glfwGetTime();
}

}  // namespace mapvane_internal
