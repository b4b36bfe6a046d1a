#include "model/log.h"

#include <pthread.h>

#include <atomic>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "model/printable_text.h"

namespace mapvane_internal {

namespace {

// Set before any thread but the main one runs, read by all.
std::atomic<bool> infoOnStandardError{false};
// Where messages go instead of the streams; none: the streams.
std::atomic<LogSink> activeSink{nullptr};

// The calling thread's innermost live capture, none outside one.
thread_local LogCapture* activeCapture = nullptr;
// Live QuietProgress objects of the calling thread.
thread_local int quietDepth = 0;
// The calling thread's innermost live collapse of warnings, none outside one.
thread_local CollapsedWarnings* activeCollapse = nullptr;

}  // namespace

std::string formattedText(const char* format, va_list args) {
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length < 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    return text;
}

namespace {

// The va_list helpers carry the format check too: their callers' formats are checked
// where written, and the compiler knows these pass them on unchanged.
MAPVANE_PRINTF(2, 0) void capture(LogLevel level, const char* format, va_list args) {
    if (!activeCapture) return;
    std::string text = printableText(formattedText(format, args), LineBreaks::Keep);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    activeCapture->beforeLast = std::move(activeCapture->last);
    activeCapture->last = LoggedLine{level, std::move(text)};
}

// A whole line written again right after itself by a thread inside a capture (a
// map's analysis) is counted instead of written (a crafted map once made millions
// of one error); the count is said when another message comes, at exit, and before
// a fork.
struct LastMessage {
    std::FILE* stream = nullptr;
    std::string text;        // as written: prefix, message, footer
    std::thread::id writer;  // two maps analysed at once never count each other's lines
    long repeats = 0;
};

std::mutex writing;
LastMessage lastMessage;

void sayRepeatCount() {
    if (lastMessage.repeats > 0) {
        std::fprintf(lastMessage.stream, "(The message above was repeated %ld more times.)\n",
                     lastMessage.repeats);
        std::fflush(lastMessage.stream);
    }
    lastMessage = LastMessage{};
}

}  // namespace

void endRepeatCounting() {
    const std::lock_guard<std::mutex> lock(writing);
    sayRepeatCount();
}

namespace {

// The child of a fork starts with nothing to count and the lock free.
void registerRepeatHandlers() {
    pthread_atfork(
        [] {
            writing.lock();
            sayRepeatCount();
        },
        [] { writing.unlock(); }, [] { writing.unlock(); });
    std::atexit(endRepeatCounting);
}

}  // namespace

void registerLogForkHandlers() {
    static const bool registered = (registerRepeatHandlers(), true);
    (void)registered;
}

namespace {

void writeCounted(std::FILE* stream, const std::string& text) {
    registerLogForkHandlers();
    const std::lock_guard<std::mutex> lock(writing);
    const std::thread::id writer = std::this_thread::get_id();
    if (activeCapture && stream == lastMessage.stream && writer == lastMessage.writer &&
        text == lastMessage.text && !text.empty() && text.back() == '\n') {
        ++lastMessage.repeats;
        return;
    }
    sayRepeatCount();
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
    lastMessage.stream = stream;
    lastMessage.text = text;
    lastMessage.writer = writer;
}

// Hands the message to the sink, without its trailing newline.
MAPVANE_PRINTF(3, 0)
void sendToSink(LogSink sink, LogLevel level, const char* format, va_list args) {
    std::string text = printableText(formattedText(format, args), LineBreaks::Keep);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    sink(level, text);
}

enum class Streams { OrSink, Always };

// Offers the message to the thread's capture, then writes it to `stream`, or hands it
// to the sink when there is one.
MAPVANE_PRINTF(4, 0)
void writeMessage(std::FILE* stream, LogLevel level, const char* prefix, const char* format,
                  va_list args, const char* footer = "", Streams streams = Streams::OrSink) {
    va_list copy;
    va_copy(copy, args);
    capture(level, format, copy);
    va_end(copy);
    const LogSink sink = activeSink.load();
    if (sink && streams == Streams::OrSink) {
        sendToSink(sink, level, format, args);
        return;
    }
    // Names and paths in messages come from outside: no byte of theirs reaches the
    // terminal as an escape.
    writeCounted(stream,
                 printableText(prefix + formattedText(format, args) + footer, LineBreaks::Keep));
}

MAPVANE_PRINTF(1, 0) void writeError(const char* format, va_list args, Streams streams) {
    writeMessage(stderr, LogLevel::Error, "ERROR: ", format, args, errorFooter(), streams);
}

}  // namespace

const char* errorFooter() {
    return "This may be a fault of Mapvane: \"Reporting a map that fails\" in its README says what "
           "to send.\n";
}

void logInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const LogSink sink = activeSink.load();
    if (quietDepth > 0) {
        if (sink) {
            va_list copy;
            va_copy(copy, args);
            sendToSink(sink, LogLevel::Info, format, copy);
            va_end(copy);
        }
        capture(LogLevel::Info, format, args);
    } else {
        writeMessage(infoOnStandardError ? stderr : stdout, LogLevel::Info, "", format, args);
    }
    va_end(args);
}

void setInfoOnStandardError(bool onStandardError) { infoOnStandardError = onStandardError; }

void setLogSink(LogSink sink) { activeSink = sink; }

void logReport(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs(printableText(formattedText(format, args), LineBreaks::Keep).c_str(), stdout);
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
    if (!activeCollapse || activeCollapse->admit(format)) {
        writeMessage(stderr, LogLevel::Warning, "Warning: ", format, args);
    } else {
        capture(LogLevel::Warning, format, args);
    }
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeError(format, args, Streams::OrSink);
    va_end(args);
}

void fatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The process ends: its last word goes where a crash's would.
    writeError(format, args, Streams::Always);
    va_end(args);
    endRepeatCounting();
    std::_Exit(-1);
}

void analysisFault(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    writeError(format, args, Streams::OrSink);
    std::string reason = printableText(formattedText(format, copy), LineBreaks::Keep);
    va_end(copy);
    va_end(args);
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back())))
        reason.pop_back();
    throw AnalysisFault(reason);
}

QuietProgress::QuietProgress() { ++quietDepth; }

QuietProgress::~QuietProgress() { --quietDepth; }

LogCapture::LogCapture() : outer(activeCapture) {
    endRepeatCounting();
    activeCapture = this;
}

LogCapture::~LogCapture() {
    endRepeatCounting();
    activeCapture = outer;
}

namespace {

// The format as a reader sees a kind of message: each conversion ("%s", "%ld") as
// "...", "%%" as "%", without the trailing newline.
std::string kindText(const char* format) {
    std::string text;
    for (const char* at = format; *at; ++at) {
        if (*at != '%') {
            text += *at;
        } else if (at[1] == '%') {
            text += '%';
            ++at;
        } else {
            while (at[1] && !std::isalpha(static_cast<unsigned char>(at[1]))) ++at;
            while (at[1] && std::strchr("hlLqjzt", at[1])) ++at;
            if (at[1]) ++at;
            text += "...";
        }
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

CollapsedWarnings::CollapsedWarnings() : outer(activeCollapse) { activeCollapse = this; }

CollapsedWarnings::~CollapsedWarnings() {
    activeCollapse = outer;
    for (const Kind& kind : kinds) {
        const long leftOut = kind.said - kWarningsShownPerKind;
        if (leftOut <= 0) continue;
        logWarning("%ld more %s like \"%s\" %s left out.\n", leftOut,
                   leftOut == 1 ? "warning" : "warnings", kindText(kind.format).c_str(),
                   leftOut == 1 ? "was" : "were");
    }
}

bool CollapsedWarnings::admit(const char* format) {
    for (Kind& kind : kinds) {
        if (kind.format == format) return ++kind.said <= kWarningsShownPerKind;
    }
    kinds.push_back(Kind{format, 1});
    return true;
}

}  // namespace mapvane_internal
