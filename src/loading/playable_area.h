// The playable area the game itself uses, from the rectangle MapInfo gives.
//
// On the 2017-2018 ladder maps whose grids the game reported, a side of MapInfo's
// rectangle at an odd cell coordinate is moved inward to the next even one
// (PersephoneAIE: MapInfo y 17 to 163, the game 18 to 162); even sides stay. The
// terrain is judged in 2 x 2 blocks from even coordinates, so the game's playable
// area is made of whole blocks.
#pragma once

#include "loading/map_info.h"

namespace mapvane_internal {

// The fields with each odd side of the rectangle moved inward to the next even
// coordinate. A rectangle too narrow for that becomes an empty one inside the old,
// so left <= right <= width and bottom <= top <= height still hold.
MapInfoFields gamePlayableArea(const MapInfoFields& fields);

}  // namespace mapvane_internal
