#include "model/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Set before any thread but the main one runs, read by all.
std::atomic<bool> infoOnStandardError{false};

// The calling thread's innermost live capture, none outside one.
thread_local LogCapture* activeCapture = nullptr;
// Live QuietProgress objects of the calling thread.
thread_local int quietDepth = 0;

void capture(LogLevel level, const char* format, va_list args) {
    if (!activeCapture) return;
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length < 0) return;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    activeCapture->beforeLast = std::move(activeCapture->last);
    activeCapture->last = LoggedLine{level, std::move(text)};
}

// Offers the message to the thread's capture, then writes it to `stream`.
void writeMessage(std::FILE* stream, LogLevel level, const char* prefix, const char* format,
                  va_list args) {
    va_list copy;
    va_copy(copy, args);
    capture(level, format, copy);
    va_end(copy);
    std::fputs(prefix, stream);
    std::vfprintf(stream, format, args);
    std::fflush(stream);
}

void writeError(const char* format, va_list args) {
    writeMessage(stderr, LogLevel::Error, "ERROR: ", format, args);
    std::fputs(errorFooter(), stderr);
    std::fflush(stderr);
}

}  // namespace

const char* errorFooter() {
    return "This may be a fault of Mapvane: \"Reporting a map that fails\" in its README says what "
           "to send.\n";
}

void logInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (quietDepth > 0) {
        capture(LogLevel::Info, format, args);
    } else {
        writeMessage(infoOnStandardError ? stderr : stdout, LogLevel::Info, "", format, args);
    }
    va_end(args);
}

void setInfoOnStandardError(bool onStandardError) { infoOnStandardError = onStandardError; }

void logReport(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    std::fflush(stdout);
    va_end(args);
}

void logNote(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeMessage(stderr, LogLevel::Info, "", format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeMessage(stderr, LogLevel::Warning, "Warning: ", format, args);
    va_end(args);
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
    std::_Exit(-1);
}

QuietProgress::QuietProgress() { ++quietDepth; }

QuietProgress::~QuietProgress() { --quietDepth; }

LogCapture::LogCapture() : outer(activeCapture) { activeCapture = this; }

LogCapture::~LogCapture() { activeCapture = outer; }
