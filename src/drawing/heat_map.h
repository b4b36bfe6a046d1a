// The colour of the Blink and Siege maps' cells (analysis/jump_rule.h has the rule).
#pragma once

#include <cstdint>

namespace mapvane_internal {

// The colour of a cell with a non-zero value: more targets, darker blue. Values
// above 254 are drawn as 254, so that the blue byte never wraps round to pale.
std::uint32_t heatColor(float value);

}  // namespace mapvane_internal
