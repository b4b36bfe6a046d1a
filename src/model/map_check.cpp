/*
 * Turns verdicts into words and reduces a list of checks to its gravest verdict.
 */
#include "model/map_check.h"

#include <algorithm>

namespace mapvane_internal {

const char* verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return "pass";
        case Verdict::Warn:
            return "warn";
        case Verdict::Fail:
            return "fail";
    }
    return "pass";
}

Verdict worstVerdict(const std::vector<MapCheck>& checks) {
    Verdict worst = Verdict::Pass;
    // std::max compares the enum's values, so Pass, Warn and Fail must stay in ascending order.
    for (const MapCheck& check : checks) worst = std::max(worst, check.verdict);
    return worst;
}

}  // namespace mapvane_internal
