/*
 * Shrinks a copy of the map's rectangle to even sides.
 */
#include "loading/playable_area.h"

#include <algorithm>

namespace mapvane_internal {

MapInfoFields gamePlayableArea(const MapInfoFields& fields) {
    MapInfoFields game = fields;
    game.left += fields.left % 2;
    game.bottom += fields.bottom % 2;
    game.right -= fields.right % 2;
    game.top -= fields.top % 2;
    // Left 17 and right 17 cross as 18 and 16, so both become 17, the old right side.
    if (game.right < game.left) game.left = game.right = std::min(game.left, fields.right);
    if (game.top < game.bottom) game.bottom = game.top = std::min(game.bottom, fields.top);
    return game;
}

}  // namespace mapvane_internal
