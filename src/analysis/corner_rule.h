// The corner rule of the wall searches: when a diagonal step between two open cells
// passes, the one rule that every fill of the main-ramp and natural wall searches and
// of their `closed` verdicts applies.
//
// A diagonal step passes between its two side cells (the cells that share an edge
// with both ends). It is open when either side cell is free. When both are closed it
// is open only if both are closed by the wall's own buildings (its footprints, and
// the gap cell where the natural wall's gap is closed): buildings touching at a
// corner leave a gap small units walk through. A side closed on the Ground layer
// itself (terrain, a doodad, a mineral field or geyser, a rock) closes the corner,
// whether the other side is terrain, a resource or a building: terrain corners and
// staggered mineral fields close, and so does a building against a cliff's corner.
#pragma once

namespace mapvane_internal {

// firstFree / secondFree: the side cell is open on Ground and no wall building stands
// on it. firstOnGround / secondOnGround: the side cell is open on the Ground layer,
// before any wall building is placed.
inline bool diagonalStepOpen(bool firstFree, bool secondFree, bool firstOnGround,
                             bool secondOnGround) {
    return firstFree || secondFree || (firstOnGround && secondOnGround);
}

}  // namespace mapvane_internal
