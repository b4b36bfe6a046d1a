// The line reading and tokenizing that every settings file shares.
//
// A file is read in pieces of at most 1023 characters; a longer line is read as
// several pieces and each piece counts as a line of its own, so line numbers in
// messages count pieces. A piece ends at the first NUL byte it holds.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mapvane_internal {

// One cleaned line being split into tokens. position only grows; once it
// reaches the end of text, no further token comes.
struct LineTokens {
    std::string text;
    std::size_t position = 0;
};

// The largest settings file read; the shipped footprints.txt holds 25 KB.
constexpr long kMaxSettingsFileSize = 16L * 1024 * 1024;

// Calls handleLine(cleanedLine, lineNumber) for every piece of the file, the first
// counted as line 1. Returns false, without a message, when the file cannot be
// opened, and with a warning when it is not a regular file (a folder, a pipe, a
// device) or is larger than kMaxSettingsFileSize: such a file is not read at all.
// The warnings of the file's lines are collapsed per kind (CollapsedWarnings, log.h).
bool forEachSettingsLine(const std::string& path,
                         const std::function<void(const std::string&, int)>& handleLine);

// Drops everything from the first "#" on and turns tabs, CR and LF into spaces.
std::string cleanSettingsLine(const std::string& rawLine);

// Skips leading delimiters of the set, takes the text up to the next delimiter
// of the set and consumes that one delimiter. False when only delimiters remain.
bool nextToken(LineTokens& tokens, std::string_view delimiters, std::string& token);

// Warns "Invalid extra token" when another token follows on the line; true if one did.
bool warnOnExtraToken(LineTokens& tokens, std::string_view delimiters, const std::string& path,
                      int lineNumber);

// Removes spaces, first at the end, then at the start; only the space character.
std::string trimSpaces(const std::string& text);

}  // namespace mapvane_internal
