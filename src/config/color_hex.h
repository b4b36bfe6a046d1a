// Hex colour text: six hex digits, two per component.
#pragma once

#include <string>

namespace mapvane_internal {

bool isHexDigit(char character);
// Exactly six characters, all hex digits: the only text colors.txt hands to colorFromHex.
bool isSixHexDigits(const std::string& text);

}  // namespace mapvane_internal
