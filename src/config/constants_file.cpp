// constants.txt: "TYPE NAME = VALUE" with TYPE int, float or string.
#include <map>

#include "config/number_text.h"
#include "config/settings_lines.h"
#include "config/settings_readers.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

// The three parts of one line, still as text; value is converted only when readConstantsLine picks
// the map for its type.
struct ConstantLine {
    std::string type;
    std::string name;
    std::string value;
};

// Each type has its own map, so one name given as int and as float makes two constants and draws
// no redefinition warning.
template <typename Value>
void storeConstant(std::map<std::string, Value>& constants, const std::string& name,
                   const Value& value, const std::string& path, int lineNumber) {
    // This test must come before the assignment below, since operator[] creates the entry; the
    // later value then replaces the earlier one.
    if (constants.count(name)) {
        logWarning("Constant '%s' being redefined at %s:%d.\n", name.c_str(), path.c_str(),
                   lineNumber);
    }
    constants[name] = value;
}

// Splits the line; false (after any message) when nothing is to be stored.
bool parseConstantLine(const std::string& path, const std::string& line, int lineNumber,
                       ConstantLine& parsed) {
    LineTokens tokens{line};
    // A line without tokens is skipped silently.
    if (!nextToken(tokens, " ", parsed.type)) return false;
    if (parsed.type != "int" && parsed.type != "float" && parsed.type != "string") {
        logWarning("Invalid constant type '%s' at %s:%d, ignoring.\n", parsed.type.c_str(),
                   path.c_str(), lineNumber);
        return false;
    }
    if (!nextToken(tokens, "=", parsed.name)) {
        logWarning("Expected a constant name at %s:%d, ignoring line.\n", path.c_str(), lineNumber);
        return false;
    }
    // Splitting at "=" leaves the spaces around the name: "float rampReach = 9" yields the name
    // with its blanks, which would miss lookups by the exact name.
    parsed.name = trimSpaces(parsed.name);
    if (!nextToken(tokens, " ", parsed.value)) {
        logWarning("Expected a value for constant at %s:%d, ignoring line.\n", path.c_str(),
                   lineNumber);
        return false;
    }
    // An extra token discards the whole line, so "string title = two words" stores nothing rather
    // than just "two".
    return !warnOnExtraToken(tokens, " ", path, lineNumber);
}

// Resource amounts feed the totals: they are taken whole and in range, like the
// amounts of the Objects file, or not at all.
bool isAmountConstant(const std::string& name) {
    return name == "defaultMineralAmount" || name == "defaultGeyserAmount";
}

void readAmountConstant(const ConstantLine& parsed, const std::string& path, int lineNumber,
                        Configuration& configuration) {
    float amount = 0.0f;
    // The whole token must be a number here: "1500x" is refused, where leadingFloat would give
    // 1500. Refusal returns before storing, so an earlier value stays in place.
    if (!parseResourceAmount(parsed.value, amount)) {
        logWarning("Invalid amount '%s' for constant '%s' at %s:%d, ignoring.\n",
                   parsed.value.c_str(), parsed.name.c_str(), path.c_str(), lineNumber);
        return;
    }
    storeConstant(configuration.floatConstants, parsed.name, amount, path, lineNumber);
}

void readConstantsLine(const std::string& path, const std::string& line, int lineNumber,
                       Configuration& configuration) {
    ConstantLine parsed;
    if (!parseConstantLine(path, line, lineNumber, parsed)) return;
    if (parsed.type == "int") {
        storeConstant(configuration.intConstants, parsed.name, leadingInteger(parsed.value), path,
                      lineNumber);
    } else if (parsed.type == "float") {
        // Amounts branch off before the general path because leadingFloat would let negative or
        // huge values through.
        if (isAmountConstant(parsed.name)) {
            readAmountConstant(parsed, path, lineNumber, configuration);
            return;
        }
        storeConstant(configuration.floatConstants, parsed.name, leadingFloat(parsed.value), path,
                      lineNumber);
    } else {
        // Only string reaches this branch, as parseConstantLine rejects other type words.
        storeConstant(configuration.stringConstants, parsed.name, parsed.value, path, lineNumber);
    }
}

}  // namespace

void readConstantsFile(const std::string& path, Configuration& configuration) {
    forEachSettingsLine(path, [&](const std::string& line, int lineNumber) {
        readConstantsLine(path, line, lineNumber, configuration);
    });
}

}  // namespace mapvane_internal
