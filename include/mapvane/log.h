// The library's messages: it writes nothing to its caller's standard streams. What
// the program would say while it reads and analyses a map (which settings file it
// read, the loader's information lines, warnings about the map) goes to the log
// callback, if one is set; a map that cannot be analysed is an AnalysisError alone.
#pragma once

#include <functional>
#include <string>

#include "mapvane/export.h"

namespace mapvane {

enum class LogLevel { Info, Warning, Error };

// Gets each message: its level and its text, without a "Warning: " prefix or a
// trailing newline. Called on the thread that analyses, so at once from several
// threads when several analyse; it must not throw (what it throws is dropped).
using LogCallback = std::function<void(LogLevel level, const std::string& message)>;

// Sets the process's callback for all later messages; an empty one (the default)
// drops them. May be called at any time from any thread: a message under way goes
// to the callback it found.
MAPVANE_API void setLogCallback(LogCallback callback);

}  // namespace mapvane
