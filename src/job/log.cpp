/*
 * Formats printf-style messages onto the standard streams; logError and fatalError share
 * writeError, which takes a va_list because a variadic function cannot hand its "..." on.
 */
#include "job/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#ifndef MAPVANE_CONTACT
// A build that defines MAPVANE_CONTACT itself replaces this default.
#define MAPVANE_CONTACT "maintainers@mapvane.invalid"
#endif

namespace {

void writeError(const char* format, va_list args) {
    std::fputs("ERROR: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fprintf(stderr, "Help improve the Mapvane: send map files that cause errors to %s.\n",
                 contactAddress());
    std::fflush(stderr);
}

}  // namespace

const char* contactAddress() { return MAPVANE_CONTACT; }

void logInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fflush(stdout);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("Warning: ", stderr);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fflush(stderr);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeError(format, args);
    va_end(args);
}

void fatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeError(format, args);
    va_end(args);
    // _Exit runs no destructors or atexit handlers and need not flush streams, so the flush in
    // writeError has to come first.
    std::_Exit(-1);
}
