// Stepping the read-out through every main pair, then every natural pair, with
// wrapping at both ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "drawing/pair_selection.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// One row of the table: the selection before the step, the counts and step applied to it, and the
// selection expected after. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct StepCase {
    std::string name;
    PairCounts counts;
    int kindBefore;
    int pairBefore;
    int delta;
    int kindAfter;
    int pairAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure instead
// of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// The table's tests register under Cases/StepPair, so the plain test further down can use the
// suite name StepPair without a clash.
class StepPair : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepPair, MovesToTheExpectedPair) {
    const StepCase& c = GetParam();
    ViewState view;
    view.selectedPairKind = c.kindBefore;
    view.selectedPair = c.pairBefore;
    stepPair(view, c.delta, c.counts);
    EXPECT_EQ(view.selectedPairKind, c.kindAfter);
    EXPECT_EQ(view.selectedPair, c.pairAfter);
}

// Mains come first, naturals second. The case with counts 4 and 2 would expose a swap: stepping
// back from the first natural must give main 4 - 1 = 3, not 1.
const PairCounts kThreeAndThree{3, 3};

INSTANTIATE_TEST_SUITE_P(
    Cases, StepPair,
    ::testing::Values(
        StepCase{"ForwardWithinMains", kThreeAndThree, MainPairKind, 0, +1, MainPairKind, 1},
        StepCase{"ForwardPastLastMainGoesToFirstNatural", kThreeAndThree, MainPairKind, 2, +1,
                 NaturalPairKind, 0},
        StepCase{"BackFromFirstMainGoesToLastNatural", kThreeAndThree, MainPairKind, 0, -1,
                 NaturalPairKind, 2},
        StepCase{"ForwardPastLastNaturalGoesToFirstMain", kThreeAndThree, NaturalPairKind, 2, +1,
                 MainPairKind, 0},
        StepCase{"BackFromFirstNaturalGoesToLastMain", PairCounts{4, 2}, NaturalPairKind, 0, -1,
                 MainPairKind, 3},
        StepCase{"BackWithinNaturals", kThreeAndThree, NaturalPairKind, 2, -1, NaturalPairKind, 1},
        // Wrapping onto an empty list would give index -1, which a reader of the
        // list would take for an entry; the selection stays at 0 instead.
        StepCase{"BackOntoNoNaturalsStaysAtZero", PairCounts{1, 0}, MainPairKind, 0, -1,
                 NaturalPairKind, 0},
        StepCase{"BackOntoNoMainsStaysAtZero", PairCounts{0, 2}, NaturalPairKind, 0, -1,
                 MainPairKind, 0},
        StepCase{"ForwardWithNoPairsAtAllLeavesMains", PairCounts{0, 0}, MainPairKind, 0, +1,
                 MainPairKind, 1}),
    [](const ::testing::TestParamInfo<StepCase>& caseInfo) { return caseInfo.param.name; });

TEST(StepPair, RunsThroughEveryPairAndBack) {
    ViewState view;
    // The steps visit main 1, naturals 0, 1 and 2, then main 0, which makes 2 + 3 = 5.
    const PairCounts counts{2, 3};
    int visited = 0;
    // The selection starts on the pair that ends the loop, so one step has to come before the
    // first check.
    do {
        stepPair(view, +1, counts);
        ++visited;
    } while (!(view.selectedPairKind == MainPairKind && view.selectedPair == 0));
    EXPECT_EQ(visited, 5);
    for (int i = 0; i < 5; ++i) stepPair(view, -1, counts);
    EXPECT_EQ(view.selectedPairKind, MainPairKind);
    EXPECT_EQ(view.selectedPair, 0);
}

}  // namespace
