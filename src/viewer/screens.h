// The three screens the main loop draws, one per pass, chosen from the job's
// flags: welcome before the first drop, loading while a job runs, results after.
//
// Every screen draws into the window's back buffer with the toolkit's drawers;
// the result screen also keeps the off-screen result image up to date.
#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

#include "drawing/legends.h"
#include "drawing/readout_band.h"
#include "drawing/result_image.h"
#include "drawing/view_state.h"
#include "toolkit/container.h"
#include "toolkit/drawing_interfaces.h"
#include "viewer/map_inspection.h"
#include "viewer/texture_image.h"

namespace mapvane_internal {

enum class Screen { Welcome, Loading, Results };

// The window's views: what its page of controls switches and its result screen shows.
extern ViewState viewState;

// What the screens keep between passes. Main thread only.
struct ScreenState {
    int windowWidth = 256;  // client size, set by every size change
    int windowHeight = 256;
    ScreenPicture welcomePicture;  // "img/0.png"
    ScreenPicture loadingPicture;  // "img/1.png"
    int loadingFrames = 0;         // passes drawn on the loading screen, never reset
    ResultImage resultImage;
    bool resultImageDrawn = false;  // drawn since it was made: what goes over it may show
    MapInspection inspection;       // zoom, pan, the hovered cell and the measurement
    // Why the last save failed, shown under the read-out until a save succeeds or
    // another image is made (a new map).
    std::string notice;
};

// The drawers every screen uses, and the page drawn on the result screen (none
// while it does not exist).
struct ScreenDrawers {
    UV::FontManager* fonts = nullptr;
    UV::RectManager* rects = nullptr;
    UV::Page* page = nullptr;
};

Screen chooseScreen(bool jobFinished, bool fileDropped);

void drawWelcomeScreen(ScreenState& state, const ScreenDrawers& drawers);
void drawLoadingScreen(ScreenState& state, const ScreenDrawers& drawers);
void drawResultScreen(ScreenState& state, const ScreenDrawers& drawers);

// The inspected image of the result screen: its size, and the map's while one is shown.
InspectedImage inspectedImage(const ScreenState& state);

// Where the result image shows this pass.
ImagePlacement resultImagePlacement(const ScreenState& state);

// The legends the result screen shows now, beside the image.
std::vector<Legend> currentLegends(const ScreenState& state);

// The main chokes' widths the result screen writes beside their marks, in their order.
std::vector<std::string> currentChokeWidths(const ScreenState& state);

// What the result screen's read-out says now; empty lines when no map is shown.
ReadoutText currentReadout(const ScreenState& state);

// The notice the result screen shows under the read-out now; empty when none.
std::string currentNotice(const ScreenState& state);

// The screen the job's flags select this pass; resultsReady is read first, before
// anything it guards.
void drawCurrentScreen(ScreenState& state, const ScreenDrawers& drawers);

}  // namespace mapvane_internal
