#include "config/color_hex.h"

#include "config/configuration.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

int hexDigitValue(char character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    return character - 'A' + 10;
}

// Past the end a text reads as NUL, which is not a hex digit, so a short text
// is fatal at its first missing character and nothing beyond it is read.
char characterAt(const std::string& text, std::size_t index) {
    return index < text.size() ? text[index] : '\0';
}

float hexPairComponent(const std::string& text, std::size_t first) {
    const char high = characterAt(text, first);
    const char low = characterAt(text, first + 1);
    for (char character : {high, low}) {
        if (!isHexDigit(character)) fatalError("'%c' is not a hex digit.\n", character);
    }
    return static_cast<float>(hexDigitValue(high) * 16 + hexDigitValue(low)) / 255.0f;
}

}  // namespace

bool isHexDigit(char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f') ||
           (character >= 'A' && character <= 'F');
}

bool isSixHexDigits(const std::string& text) {
    if (text.size() != 6) return false;
    for (char character : text) {
        if (!isHexDigit(character)) return false;
    }
    return true;
}

Color colorFromHex(const std::string& text) {
    Color color;
    color.r = hexPairComponent(text, 0);
    color.g = hexPairComponent(text, 2);
    color.b = hexPairComponent(text, 4);
    return color;
}

}  // namespace mapvane_internal
