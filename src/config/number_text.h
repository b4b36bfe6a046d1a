// Numbers read from the leading part of a settings token; trailing text is ignored
// and a token that does not start with a number gives 0.
#pragma once

#include <cstdint>
#include <string>

namespace mapvane_internal {

// Optional sign, then decimal digits. Values beyond 32 bits saturate.
std::int32_t leadingInteger(const std::string& text);
// Optional sign, digits, optional point and fraction, optional exponent: the longest
// such leading part, read as a decimal number and narrowed to single precision.
float leadingFloat(const std::string& text);

// Largest amount a mineral field or geyser may hold; larger ones are refused.
constexpr double kMaxResourceAmount = 1.0e6;

// A resource amount: the whole text a plain decimal number (optional sign, digits,
// optional point and fraction, optional exponent; no "inf", "nan" or hexadecimal),
// between 0 and kMaxResourceAmount. False, amount untouched, otherwise.
bool parseResourceAmount(const std::string& text, float& amount);

}  // namespace mapvane_internal
