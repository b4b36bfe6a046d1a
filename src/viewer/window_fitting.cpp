/*
 * Shrinks the client size first and then tests the wanted place with the shrunk size, each axis on
 * its own.
 */
#include "viewer/window_fitting.h"

#include <algorithm>

namespace mapvane_internal {

WindowPlace fitWindowToWorkArea(const WindowPlace& wanted, const ScreenRectangle& workArea,
                                const FrameExtents& frame) {
    WindowPlace place = wanted;
    const int frameWidth = frame.left + frame.right;
    const int frameHeight = frame.top + frame.bottom;
    // With a work area 1024 wide and frame sides of 5 each, a wanted 1200 becomes 1014. The floor
    // of 1 keeps the size positive where the frame alone fills the area.
    place.width = std::max(1, std::min(wanted.width, workArea.width - frameWidth));
    place.height = std::max(1, std::min(wanted.height, workArea.height - frameHeight));
    const int right = workArea.left + workArea.width;
    const int bottom = workArea.top + workArea.height;
    if (place.left < workArea.left || place.left + frameWidth + place.width > right) {
        place.left = workArea.left;
    }
    if (place.top < workArea.top || place.top + frameHeight + place.height > bottom) {
        place.top = workArea.top;
    }
    return place;
}

}  // namespace mapvane_internal
