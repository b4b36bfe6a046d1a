// The page of controls left of the result image: the view switches, the Blink Map
// and Siege Map switches (one at a time), the "<" / ">" buttons that step the
// distance read-out, "Open Map..." (as Ctrl+O) and "Save Image...". Every control
// but the last two marks the result image dirty, so it is redrawn once per click.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "drawing/view_state.h"
#include "toolkit/button.h"
#include "toolkit/container.h"
#include "toolkit/switch.h"

namespace mapvane_internal {

// Owns the controls for as long as the page shows them (the page does not own its
// children). The controls' actions reach the view state through their context.
struct ControlPage {
    std::vector<std::unique_ptr<UV::Switch>> switches;
    std::vector<std::unique_ptr<UV::Button>> buttons;
    // What "Save Image..." and "Open Map..." do; the window program sets them.
    // Nothing while unset.
    std::function<void()> saveImage;
    std::function<void()> openMap;
};

// Creates the controls in their fixed order and adds them to the page; the heat
// switches are recorded in the view state. `view` and `controls` must outlive the
// page's use of them.
void buildPage(UV::Page& page, ViewState& view, ControlPage& controls);

// The heat-switch rules, given the clicked switch's state before the click: a
// switch that was on turns the heat map off; one that was off selects its mode
// and turns the other heat switch off.
void applyBlinkRule(ViewState& view, bool wasOn);
void applySiegeRule(ViewState& view, bool wasOn);

// The action of "<" (delta -1) and ">" (delta +1), also taken by the arrow keys:
// steps the selected pair through the published pair lists and marks the image dirty.
void stepSelectedPair(ViewState& view, int delta);

}  // namespace mapvane_internal
