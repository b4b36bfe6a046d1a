/*
 * Builds the control panel and holds the actions its clicks run. Each action reaches its data
 * through an untyped context pointer: the view state for the view controls, the ControlPage for
 * opening and saving. The view actions change the view state and set imageDirty, leaving the
 * drawing to other code. Stepping a pair also needs the job's results, so it does nothing until
 * resultsReady is set. Blink and Siege switch each other off through pointers that buildPage
 * records in the view state.
 */
#include "viewer/controls.h"

#include "drawing/pair_selection.h"
#include "job/analysis_job.h"
#include "model/analysis_results.h"
#include "model/map_analysis.h"
#include "toolkit/toolkit.h"

namespace mapvane_internal {

namespace {

constexpr int kControlLeft = 16;
constexpr int kStepButtonSize = 20;
constexpr int kOpenButtonTop = 610;
constexpr int kSaveButtonTop = 660;
constexpr int kSaveButtonWidth = 182;  // both buttons of the panel's foot
constexpr int kSaveButtonHeight = 28;

ViewState& viewOf(void* context) { return *static_cast<ViewState*>(context); }

// The cast is unchecked, so only actions attached to a Switch may call this. During the action, on
// still holds its value from before the click.
bool switchWasOn(UV::Widget& widget) { return static_cast<UV::Switch&>(widget).on; }

void toggle(bool& flag) {
    // The flag is flipped, not copied from the switch, so the two agree only if they start equal.
    flag = !flag;
    imageDirty = true;
}

void toggleWatchtowers(UV::Widget&, void* context) { toggle(viewOf(context).showWatchtowers); }
void toggleHeight(UV::Widget&, void* context) { toggle(viewOf(context).showHeight); }
void toggleOpenness(UV::Widget&, void* context) { toggle(viewOf(context).showOpenness); }
void toggleRegions(UV::Widget&, void* context) { toggle(viewOf(context).showRegions); }

void toggleDestructibles(UV::Widget&, void* context) { toggle(viewOf(context).showDestructibles); }
void togglePathing(UV::Widget&, void* context) { toggle(viewOf(context).showPathing); }
void toggleBases(UV::Widget&, void* context) { toggle(viewOf(context).showBases); }

void clickBlink(UV::Widget& widget, void* context) {
    applyBlinkRule(viewOf(context), switchWasOn(widget));
    imageDirty = true;
}

void clickSiege(UV::Widget& widget, void* context) {
    applySiegeRule(viewOf(context), switchWasOn(widget));
    imageDirty = true;
}

// The pairs are read only on the result screen, after the job published them; a job
// whose map failed published none.
PairCounts publishedPairCounts() {
    const MapAnalysis* map = published.analysisResults.currentMap.get();
    return map ? pairCountsOf(map->figures) : PairCounts{};
}

void stepBack(UV::Widget&, void* context) { stepSelectedPair(viewOf(context), -1); }

void stepForward(UV::Widget&, void* context) { stepSelectedPair(viewOf(context), +1); }

// The export reads the image; it does not change it, so it leaves it clean.
void saveImage(UV::Widget&, void* context) {
    const ControlPage& controls = *static_cast<const ControlPage*>(context);
    // Calling an empty std::function throws, hence the test.
    if (controls.saveImage) controls.saveImage();
}

// Opening a map changes nothing shown until the job runs.
void openMap(UV::Widget&, void* context) {
    const ControlPage& controls = *static_cast<const ControlPage*>(context);
    if (controls.openMap) controls.openMap();
}

UV::WidgetDesc describe(int x, int y, UV::WidgetAction action, void* context) {
    UV::WidgetDesc desc;
    // Narrowed to 16 bits, so coordinates must lie between -32768 and 32767.
    desc.x = static_cast<std::int16_t>(x);
    desc.y = static_cast<std::int16_t>(y);
    desc.action = action;
    desc.context = context;
    return desc;
}

UV::Switch* addSwitch(UV::Page& page, ControlPage& controls, const char* caption, int y,
                      bool initiallyOn, UV::WidgetAction action, ViewState& view) {
    // The page is given a raw pointer to the control. Growth of the vector moves the unique_ptrs
    // but not the controls, so earlier pointers stay valid.
    controls.switches.push_back(
        std::make_unique<UV::Switch>(describe(kControlLeft, y, action, &view)));
    UV::Switch* control = controls.switches.back().get();
    control->setCaption(caption);
    control->on = initiallyOn;
    page.addChild(control);
    return control;
}

struct ButtonPlace {
    int x, y, width, height;
};

void addButton(UV::Page& page, ControlPage& controls, const char* caption, const ButtonPlace& place,
               UV::WidgetAction action, void* context) {
    controls.buttons.push_back(std::make_unique<UV::Button>(
        UV::buttonOwnerToken.get(), describe(place.x, place.y, action, context)));
    UV::Button* control = controls.buttons.back().get();
    control->setCaption(caption);
    // The creation record holds only a position, so the size is set separately.
    control->resize(place.width, place.height);
    page.addChild(control);
}

}  // namespace

void buildPage(UV::Page& page, ViewState& view, ControlPage& controls) {
    addSwitch(page, controls, "Watchtowers", 30, true, toggleWatchtowers, view);
    addSwitch(page, controls, "Height", 90, true, toggleHeight, view);
    addSwitch(page, controls, "Openness", 150, true, toggleOpenness, view);
    addSwitch(page, controls, "Destructible", 210, false, toggleDestructibles, view);
    addSwitch(page, controls, "Pathing", 270, false, togglePathing, view);
    addButton(page, controls, "<", ButtonPlace{156, 270, kStepButtonSize, kStepButtonSize},
              stepBack, &view);
    addButton(page, controls, ">", ButtonPlace{184, 270, kStepButtonSize, kStepButtonSize},
              stepForward, &view);
    addSwitch(page, controls, "Bases", 330, false, toggleBases, view);
    view.blinkSwitch = addSwitch(page, controls, "Blink Map", 410, false, clickBlink, view);
    view.siegeSwitch = addSwitch(page, controls, "Siege Map", 470, false, clickSiege, view);
    addSwitch(page, controls, "Regions", 530, false, toggleRegions, view);
    addButton(page, controls, "Open Map...",
              ButtonPlace{kControlLeft, kOpenButtonTop, kSaveButtonWidth, kSaveButtonHeight},
              openMap, &controls);
    // This action takes the ControlPage, not the view, because it looks up the callback stored
    // there at click time; the callback may therefore be set after the page is built.
    addButton(page, controls, "Save Image...",
              ButtonPlace{kControlLeft, kSaveButtonTop, kSaveButtonWidth, kSaveButtonHeight},
              saveImage, &controls);
}

void stepSelectedPair(ViewState& view, int delta) {
    // The worker writes the pair lists until it sets resultsReady: before that there
    // is nothing to step through, and reading them would race with it.
    if (!resultsReady.load(std::memory_order_acquire)) return;
    stepPair(view, delta, publishedPairCounts());
    imageDirty = true;
}

void applyBlinkRule(ViewState& view, bool wasOn) {
    if (wasOn) {
        // Clicking the active switch clears the heat mode; the switch itself goes off when
        // Switch::mouseUp flips it afterwards.
        view.heatMode = NoHeat;
        return;
    }
    view.heatMode = BlinkHeat;
    // Writing on directly does not run the Siege action, so the mode just set stays. With Siege
    // on, a Blink click leaves BlinkHeat here, Siege off, and Blink on after mouseUp's flip.
    if (view.siegeSwitch) view.siegeSwitch->on = false;
}

void applySiegeRule(ViewState& view, bool wasOn) {
    if (wasOn) {
        view.heatMode = NoHeat;
        return;
    }
    // The clicked switch is not touched here: setting its on to true would be undone by the flip
    // that follows the action.
    view.heatMode = SiegeHeat;
    if (view.blinkSwitch) view.blinkSwitch->on = false;
}

}  // namespace mapvane_internal
