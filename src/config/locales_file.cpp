// locales.txt: one known locale code per line, in preference order.
#include <algorithm>

#include "config/settings_lines.h"
#include "config/settings_readers.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void readLocalesLine(const std::string& path, const std::string& line, int lineNumber,
                     Configuration& configuration) {
    LineTokens tokens{line};
    std::string code;
    // A line with no token is passed over without a message.
    if (!nextToken(tokens, " ", code)) return;
    // The comparison is exact, so "enus" is refused although "enUS" is known.
    if (!contains(knownLocales(), code)) {
        logWarning("Invalid locale '%s' at %s:%d, ignoring.\n", code.c_str(), path.c_str(),
                   lineNumber);
        return;
    }
    // A repeated code keeps its first place: into an empty list, deDE, enUS, deDE gives deDE,
    // enUS.
    if (!contains(configuration.locales, code)) configuration.locales.push_back(code);
    // The code is already stored here, so extra text costs a warning but not the locale.
    warnOnExtraToken(tokens, " ", path, lineNumber);
}

}  // namespace

void readLocalesFile(const std::string& path, Configuration& configuration) {
    forEachSettingsLine(path, [&](const std::string& line, int lineNumber) {
        readLocalesLine(path, line, lineNumber, configuration);
    });
}

}  // namespace mapvane_internal
