/*
 * Turns settings text into numbers by scanning for the accepted form first and converting
 * afterwards. Small scanners take a position and return the one after the sign or digits they
 * pass, so they chain from left to right. The lenient readers cut the text to the scanned prefix
 * before converting it, while the resource amount reader demands that the prefix cover the whole
 * text.
 */
#include "config/number_text.h"

#include <cfloat>
#include <cstdlib>
#include <limits>

namespace mapvane_internal {

namespace {

bool isDigit(char character) { return character >= '0' && character <= '9'; }

std::size_t skipSign(const std::string& text, std::size_t position) {
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
    return position;
}

std::size_t skipDigits(const std::string& text, std::size_t position) {
    while (position < text.size() && isDigit(text[position])) ++position;
    return position;
}

// Length of the longest leading decimal number (0 when there is none). Only the
// plain decimal form counts: no "inf", "nan" or hexadecimal floats.
std::size_t decimalPrefixLength(const std::string& text) {
    const std::size_t integerStart = skipSign(text, 0);
    std::size_t end = skipDigits(text, integerStart);
    std::size_t digitCount = end - integerStart;
    // A point needs a digit on at least one side: "5." and ".5" are taken whole, while "." alone
    // gives length 0.
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = skipDigits(text, end + 1);
        digitCount += fractionEnd - (end + 1);
        if (digitCount > 0) end = fractionEnd;
    }
    if (digitCount == 0) return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        const std::size_t exponentStart = skipSign(text, end + 1);
        const std::size_t exponentEnd = skipDigits(text, exponentStart);
        // An exponent without digits is left out: "3e+" has length 1 and reads as 3.
        if (exponentEnd > exponentStart) end = exponentEnd;
    }
    return end;
}

// Out-of-range doubles become infinities, as the hardware conversion would give,
// without relying on an undefined cast.
float narrowToFloat(double value) {
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace

std::int32_t leadingInteger(const std::string& text) {
    const std::size_t digitsStart = skipSign(text, 0);
    const std::size_t end = skipDigits(text, digitsStart);
    if (end == digitsStart) return 0;
    // strtoll itself saturates on overflow, so its result can go straight to the clamps below:
    // "99999999999" becomes 2147483647.
    const long long value = std::strtoll(text.substr(0, end).c_str(), nullptr, 10);
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

float leadingFloat(const std::string& text) {
    const std::size_t length = decimalPrefixLength(text);
    if (length == 0) return 0.0f;
    // Cutting first keeps strtod from reading more than the scan accepted: "0x10" gives 0, not 16.
    return narrowToFloat(std::strtod(text.substr(0, length).c_str(), nullptr));
}

bool parseResourceAmount(const std::string& text, float& amount) {
    if (text.empty() || decimalPrefixLength(text) != text.size()) return false;
    const double value = std::strtod(text.c_str(), nullptr);
    // "1e999" converts to infinity and fails the upper bound; amount is assigned only after this
    // test.
    if (!(value >= 0.0 && value <= kMaxResourceAmount)) return false;
    amount = static_cast<float>(value);
    return true;
}

}  // namespace mapvane_internal
