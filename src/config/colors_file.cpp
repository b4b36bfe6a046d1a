// colors.txt: "NAME VALUE" where VALUE is 0x and six hex digits, the name of a colour
// stored earlier from this file, or three numbers. Spaces, "=" and "," all separate.
#include "config/color_hex.h"
#include "config/number_text.h"
#include "config/settings_lines.h"
#include "config/settings_readers.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

constexpr const char* kColorDelimiters = " =,";

// The value after "0x"; false (after the message) unless it is six hex digits.
bool hexColor(const std::string& digits, const std::string& path, int lineNumber, Color& color) {
    // This test has to come first, because colorFromHex treats a non-hex digit as fatal. Here a
    // typo such as "0x12G456" costs one warning and one line instead of ending the run.
    if (!isSixHexDigits(digits)) {
        logWarning("Expected 6 hex digit color instead of '%s' at %s:%d, ignoring.\n",
                   digits.c_str(), path.c_str(), lineNumber);
        return false;
    }
    color = colorFromHex(digits);
    return true;
}

// Red is the value already read; green and blue follow on the line.
bool componentColor(const std::string& red, LineTokens& tokens, const std::string& path,
                    int lineNumber, Color& color) {
    std::string green;
    std::string blue;
    if (!nextToken(tokens, kColorDelimiters, green)) {
        logWarning("Expected two more components for color at %s:%d, ignoring line.\n",
                   path.c_str(), lineNumber);
        return false;
    }
    if (!nextToken(tokens, kColorDelimiters, blue)) {
        logWarning("Expected one more component for color at %s:%d, ignoring line.\n", path.c_str(),
                   lineNumber);
        return false;
    }
    // Nothing is rescaled here, while the hex form divides each pair by 255, so written components
    // are meant on the same 0 to 1 scale.
    color = {leadingFloat(red), leadingFloat(green), leadingFloat(blue)};
    return true;
}

// The order of the tests decides what a value means: the "0x" prefix wins over a stored name, and
// a stored name wins over a number. A name not stored yet falls through to componentColor, where
// it is taken as the red component.
bool colorOfValue(const std::string& value, LineTokens& tokens, const Configuration& configuration,
                  const std::string& path, int lineNumber, Color& color) {
    // compare looks at no more than the characters present, so a lone "0" is simply unequal. A
    // bare "0x" gives empty digits, which hexColor refuses.
    if (value.compare(0, 2, "0x") == 0) return hexColor(value.substr(2), path, lineNumber, color);
    const auto earlier = configuration.colors.find(value);
    if (earlier != configuration.colors.end()) {
        // A copy by value: redefining the earlier name further down leaves this colour as it was.
        color = earlier->second;
        return true;
    }
    return componentColor(value, tokens, path, lineNumber, color);
}

// The colour is resolved in full before anything is stored, so a refused line leaves an earlier
// colour of that name in place. The tokens are shared with colorOfValue, which takes green and
// blue from them when it needs to.
void readColorsLine(const std::string& path, const std::string& line, int lineNumber,
                    Configuration& configuration) {
    LineTokens tokens{line};
    std::string name;
    std::string value;
    if (!nextToken(tokens, kColorDelimiters, name)) return;
    name = trimSpaces(name);
    if (!nextToken(tokens, kColorDelimiters, value)) {
        logWarning("Expected a color at %s:%d, ignoring line.\n", path.c_str(), lineNumber);
        return;
    }
    Color color;
    if (!colorOfValue(trimSpaces(value), tokens, configuration, path, lineNumber, color)) return;
    // The look-up must precede the assignment below, since operator[] would create the entry and
    // make every name seem redefined.
    if (configuration.colors.count(name)) {
        logWarning("Color '%s' being redefined at %s:%d.\n", name.c_str(), path.c_str(),
                   lineNumber);
    }
    configuration.colors[name] = color;
    // The colour is already stored by now, so surplus text only draws a warning; constants.txt
    // drops such a line instead.
    warnOnExtraToken(tokens, kColorDelimiters, path, lineNumber);
}

}  // namespace

// Each line is stored before the next is read, which is what lets a value name a colour from a
// line above it.
void readColorsFile(const std::string& path, Configuration& configuration) {
    forEachSettingsLine(path, [&](const std::string& line, int lineNumber) {
        readColorsLine(path, line, lineNumber, configuration);
    });
}

}  // namespace mapvane_internal
