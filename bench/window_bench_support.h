// What the benchmarks of the window's drawing share: a stopwatch, the job run with
// its log out of the figures' way, and the window program's drawing objects on a
// window of the program's size.
#pragma once

#include <GL/glew.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "drawing/font_manager.h"
#include "job/analysis_job.h"
#include "platform/window.h"
#include "toolkit/gl_rect_manager.h"
#include "viewer/screens.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

inline double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The job's log lines would bury the figures: standard output goes to /dev/null
// while the job runs.
inline void analyseQuietly(const std::string& path) {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    startAnalysis(path.c_str());
    waitForAnalysis();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(devNull);
    close(saved);
}

// The window program's drawing objects, on a window of 1200 x 900.
struct Drawing {
    PlatformWindow window;
    FontManager fonts;
    RectManager rects;
    ScreenState screens;
    bool ready = false;
};

inline bool openDrawing(Drawing& drawing, const char* title) {
    if (!openWindow(WindowSettings{title, 1200, 900}, drawing.window)) return false;
    if (glewInit() != GLEW_OK) return false;
    buildFonts(drawing.fonts);
    drawing.screens.windowWidth = 1200;
    drawing.screens.windowHeight = 900;
    drawing.ready = true;
    return true;
}
