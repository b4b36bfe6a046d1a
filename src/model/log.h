// Diagnostics: every message of the system goes through the functions below.
// Each writes to a standard stream and flushes at once, so the text is complete
// even when the process ends right after the call. Format strings carry their
// own trailing newline; only the prefixes and the error footer are added here.
#pragma once

#include <cstdarg>
#include <stdexcept>

#include <string>
#include <vector>

namespace mapvane_internal {

#define MAPVANE_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

// Progress of the load and the passes, no prefix: on standard output, unless
// setInfoOnStandardError moved it.
void logInfo(const char* format, ...) MAPVANE_PRINTF(1, 2);
// Where standard output carries a report alone (--analyze), logInfo writes to
// standard error instead; the window keeps it on standard output.
void setInfoOnStandardError(bool onStandardError);
// Standard output always, no prefix: a line of the report itself, no diagnostic.
void logReport(const char* format, ...) MAPVANE_PRINTF(1, 2);
// Standard error, no prefix: what the program chose that is no problem but no part of
// the report either (which settings file it read, say).
void logNote(const char* format, ...) MAPVANE_PRINTF(1, 2);
// Standard error, prefixed "Warning: ".
void logWarning(const char* format, ...) MAPVANE_PRINTF(1, 2);
// The printf text of format and args, as long as it needs to be.
std::string formattedText(const char* format, va_list args) MAPVANE_PRINTF(1, 0);

// Standard error, prefixed "ERROR: ", followed by the error footer.
void logError(const char* format, ...) MAPVANE_PRINTF(1, 2);

// A broken invariant of the program itself (its fonts, its threads): logError, then
// the process ends at once with status -1 (255 as the shell sees it). Nothing is
// unwound, saved or closed.
[[noreturn]] void fatalError(const char* format, ...) MAPVANE_PRINTF(1, 2);

// A broken invariant met while a map is read or analysed (a cell outside the playable
// area, data no reader should have let through): said as logError says it, then
// thrown as an AnalysisFault, so that the map fails with the message as its reason
// and whoever asked for it (the window, the batch, a library caller) goes on.
class AnalysisFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
[[noreturn]] void analysisFault(const char* format, ...) MAPVANE_PRINTF(1, 2);

// Inside a map's analysis (while the writing thread has a LogCapture, as the
// analysis job has), a whole line the same thread writes again right after itself on
// the same stream is not written again but counted, and the count said as "(The message
// above was repeated N more times.)" once the run ends: at the next other message
// from any thread, at exit, at a fork, a fatal error, and here. The next message is
// written even when it is that line again. A LogCapture calls it where it starts
// and ends, so that one map's messages are never counted with another's.
void endRepeatCounting();

// Registers the log's fork handlers (its lock is taken before a fork and freed on
// both sides) if no message has yet. A caller whose own fork handler takes a lock
// that is held while logging registers its handler after this one, as handlers
// take their locks in the reverse order of registration: its lock first, then the
// log's, the order in which the analysis takes them.
void registerLogForkHandlers();

// The line after every error: it points at the README's section on reporting a map
// that fails (what to attach, the version line), the one channel we answer.
const char* errorFooter();

// While it lives, logInfo writes nothing on the constructing thread (a capture still
// sees the lines): a library's caller keeps its standard output to itself.
class QuietProgress {
  public:
    QuietProgress();
    ~QuietProgress();
    QuietProgress(const QuietProgress&) = delete;
    QuietProgress& operator=(const QuietProgress&) = delete;
};

// How many warnings of one kind a CollapsedWarnings lets through.
constexpr long kWarningsShownPerKind = 20;

// While it lives, each kind of warning the constructing thread writes (one format
// string, so one place in the code) is written at most kWarningsShownPerKind times;
// the rest are counted, and when it ends one line per kind says how many were left
// out: "Warning: 599980 more warnings like "The entry ... names no file or folder,
// skipping it." were left out." For loops over outside input (the entries of
// to-analyze.txt, the lines of a settings file), whose warnings would otherwise grow
// with the input. A nested one counts for its own span, then the outer resumes.
// Create and destroy it on the same thread.
class CollapsedWarnings {
  public:
    CollapsedWarnings();
    ~CollapsedWarnings();
    CollapsedWarnings(const CollapsedWarnings&) = delete;
    CollapsedWarnings& operator=(const CollapsedWarnings&) = delete;

    // Counts one warning of the kind; true while it is to be written.
    bool admit(const char* format);

  private:
    struct Kind {
        const char* format = nullptr;
        long said = 0;
    };
    std::vector<Kind> kinds;
    CollapsedWarnings* outer = nullptr;
};

enum class LogLevel { Info, Warning, Error };

// Takes the messages instead of the standard streams: the level and the text without
// prefix, footer or trailing newline. Called from whichever thread writes, at once
// from several; it must return without throwing.
using LogSink = void (*)(LogLevel level, const std::string& text);

// From now on, every message of logInfo, logNote, logWarning and logError of any
// thread goes to `sink` (none: the standard streams again) and to no stream; captures,
// QuietProgress and collapsed warnings work as before (a quiet thread's information
// lines still reach the sink). For libmapvane, whose caller's streams are its own.
// logReport and fatalError still write to their streams.
void setLogSink(LogSink sink);

// One message as written, without its prefix, footer or trailing newline.
struct LoggedLine {
    LogLevel level = LogLevel::Info;
    std::string text;  // empty: no message
};

// While it lives, keeps the last two messages the constructing thread writes, so
// that a step can say why it failed. Other threads' messages are not seen. A
// capture made while another is alive on the same thread takes over until it
// ends, then the outer one resumes. Create and destroy it on the same thread.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    LoggedLine last;
    LoggedLine beforeLast;

  private:
    LogCapture* outer = nullptr;
};

}  // namespace mapvane_internal
