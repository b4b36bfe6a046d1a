// Keeps a continuously drawing loop at the display's pace where buffer swaps do
// not wait for the display (no vertical sync): a frame that ended much sooner
// than one refresh period sleeps out the rest of it. Frames that already took
// about a period (a swap that waited for the display) never sleep, so a loop
// paced by its swaps keeps that pace.
#pragma once

namespace mapvane_internal {

struct FramePacer {
    double framePeriod = 1.0 / 60.0;  // seconds per display refresh
    double frameStart = 0.0;          // seconds, the clock's reading when the frame began
};

// refreshRate in Hz; 0 or less (unknown) means 60.
FramePacer makeFramePacer(int refreshRate, double now);

// Seconds to sleep after a frame that ends at `now`: the rest of the period when
// the frame took less than half a period, else 0.
double pacingDelay(const FramePacer& pacer, double now);

// Ends the frame: sleeps pacingDelay, then starts the next frame.
void endFrame(FramePacer& pacer);

}  // namespace mapvane_internal
