// output.txt: "path = DIRECTORY", or the name of one output option to enable.
// Only "=" separates, so names and values are trimmed of their spaces.
#include "config/settings_lines.h"
#include "config/settings_readers.h"
#include "model/log.h"

namespace mapvane_internal {

namespace {

// On this platform the separator is "/": backslashes (as settings written for
// Windows have them) become slashes, and trailing separators go, except for the
// root itself. The stored form is the same however the user wrote its separators.
std::string normalizedOutputPath(const std::string& written) {
    std::string path = trimSpaces(written);
    for (char& character : path) {
        if (character == '\\') character = '/';
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// False (after the message) when the line is to be ignored.
bool readPathSetting(LineTokens& tokens, const std::string& path, int lineNumber,
                     Configuration& configuration) {
    std::string directory;
    if (!nextToken(tokens, "=", directory)) {
        logWarning("Expected a path at %s:%d, ignoring line.\n", path.c_str(), lineNumber);
        return false;
    }
    if (!configuration.outputPath.empty()) {
        logWarning("Output path being redefined at %s:%d.\n", path.c_str(), lineNumber);
    }
    configuration.outputPath = normalizedOutputPath(directory);
    return true;
}

bool enableOutput(const std::string& name, const std::string& path, int lineNumber,
                  Configuration& configuration) {
    if (!knownOutputs().count(name)) {
        // "path results" is the likeliest slip: say how the folder is given.
        const bool pathWithoutEquals = name.compare(0, 5, "path ") == 0;
        logWarning("Unrecognized output option '%s' at %s:%d, ignoring line%s.\n", name.c_str(),
                   path.c_str(), lineNumber,
                   pathWithoutEquals ? " (an output folder is given as \"path = FOLDER\")" : "");
        return false;
    }
    if (configuration.outputs.count(name)) {
        logWarning("Output option '%s' redefined at %s:%d.\n", name.c_str(), path.c_str(),
                   lineNumber);
    }
    configuration.outputs.insert(name);
    return true;
}

void readOutputLine(const std::string& path, const std::string& line, int lineNumber,
                    Configuration& configuration) {
    LineTokens tokens{line};
    std::string name;
    if (!nextToken(tokens, "=", name)) return;
    name = trimSpaces(name);
    if (name.empty()) return;
    const bool kept = name == "path" ? readPathSetting(tokens, path, lineNumber, configuration)
                                     : enableOutput(name, path, lineNumber, configuration);
    if (kept) warnOnExtraToken(tokens, "=", path, lineNumber);
}

}  // namespace

void readOutputFile(const std::string& path, Configuration& configuration) {
    if (forEachSettingsLine(path, [&](const std::string& line, int lineNumber) {
            readOutputLine(path, line, lineNumber, configuration);
        })) {
        configuration.hasOutputSettings = true;
    }
}

}  // namespace mapvane_internal
