/*
 * Decides from the flags whether to draw: the reasons shared by all screens come first, so the
 * screen matters only when none of them holds.
 */
#include "viewer/idle_wait.h"

namespace mapvane_internal {

bool nextPassNeeded(const PassOutlook& outlook) {
    if (outlook.firstPass || outlook.eventsSeen || outlook.requestPending) return true;
    if (outlook.screen != outlook.lastDrawn || outlook.picturesArrived) return true;
    switch (outlook.screen) {
        case Screen::Loading:
            return true;  // the picture bobs on every pass
        case Screen::Results:
            return outlook.imageDirty;
        case Screen::Welcome:
            return false;
    }
    // A screen without a case above is drawn.
    return true;
}

}  // namespace mapvane_internal
