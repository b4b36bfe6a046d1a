// Diagnostics: every message of the system goes through these three functions.
// Each writes to a standard stream and flushes at once, so the text is complete
// even when the process ends right after the call. Format strings carry their
// own trailing newline; only the prefixes and the error footer are added here.
#pragma once

#define MAPVANE_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

// Standard output, no prefix.
void logInfo(const char* format, ...) MAPVANE_PRINTF(1, 2);
// Standard error, prefixed "Warning: ".
void logWarning(const char* format, ...) MAPVANE_PRINTF(1, 2);
// Standard error, prefixed "ERROR: ", followed by the footer naming the contact address.
void logError(const char* format, ...) MAPVANE_PRINTF(1, 2);

// A broken invariant: logError, then the process ends at once with status -1
// (255 as the shell sees it). Nothing is unwound, saved or closed.
[[noreturn]] void fatalError(const char* format, ...) MAPVANE_PRINTF(1, 2);

// The address the error footer names; fixed when the program is built.
const char* contactAddress();
