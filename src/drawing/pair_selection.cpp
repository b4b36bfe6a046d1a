/*
 * Moves the selection of a base pair, held in ViewState as a kind and an index, between the main
 * and natural lists.
 */
#include "drawing/pair_selection.h"

namespace mapvane_internal {

namespace {

void goTo(ViewState& view, int kind, int index) {
    view.selectedPairKind = kind;
    // A step back into an empty list arrives as count - 1, which is -1, and is raised to 0 here.
    view.selectedPair = index < 0 ? 0 : index;
}

}  // namespace

void stepPair(ViewState& view, int delta, const PairCounts& counts) {
    view.selectedPair += delta;
    if (view.selectedPairKind == NaturalPairKind) {
        if (view.selectedPair == counts.naturals) {
            goTo(view, MainPairKind, 0);
        } else if (view.selectedPair < 0) {
            // With 3 main pairs, stepping back from natural pair 0 gives -1 and lands on main pair
            // 2.
            goTo(view, MainPairKind, counts.mains - 1);
        }
    } else {
        if (view.selectedPair == counts.mains) {
            goTo(view, NaturalPairKind, 0);
        } else if (view.selectedPair < 0) {
            goTo(view, NaturalPairKind, counts.naturals - 1);
        }
    }
}

PairCounts pairCountsOf(const MapFigures& figures) {
    return PairCounts{pairCount(figures, kMainKind), pairCount(figures, kNaturalKind)};
}

}  // namespace mapvane_internal
