// When the main loop may sleep: a still screen costs nothing. The loop draws a
// pass only when the picture may have changed since the last one; otherwise it
// waits for the next event (with a timeout, as a safety net).
//
// The picture changes with input, size changes, drops and damage (events), with
// the loading screen's animation, with the screen the job's flags select, with a
// dirty result image, with pictures that were loaded instead of drawn, and with a
// request (save, open) still to run after a pass.
#pragma once

#include "viewer/screens.h"

namespace mapvane_internal {

struct PassOutlook {
    Screen screen = Screen::Welcome;     // selected by the flags now
    Screen lastDrawn = Screen::Welcome;  // drawn by the last pass
    bool firstPass = true;               // nothing drawn yet
    bool eventsSeen = false;             // since the last pass
    bool imageDirty = false;             // the result image must be redrawn
    bool picturesArrived = false;        // the last pass loaded its pictures instead of drawing
    bool requestPending = false;         // a save or open still to run
};

bool nextPassNeeded(const PassOutlook& outlook);

// How long the loop sleeps at most while nothing changes.
constexpr double kIdleWakeSeconds = 0.25;

}  // namespace mapvane_internal
