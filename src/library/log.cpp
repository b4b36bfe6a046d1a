#include <mapvane/log.h>

#include <memory>
#include <mutex>
#include <utility>

#include "model/log.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace mapvane {

// Public and internal levels are one list.
static_assert(static_cast<int>(LogLevel::Info) == static_cast<int>(::LogLevel::Info) &&
              static_cast<int>(LogLevel::Warning) == static_cast<int>(::LogLevel::Warning) &&
              static_cast<int>(LogLevel::Error) == static_cast<int>(::LogLevel::Error));

namespace {

std::mutex& callbackLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<const LogCallback>& currentCallback() {
    static std::shared_ptr<const LogCallback> callback;
    return callback;
}

// The library's copy of the log hands every message here: to the caller's callback,
// or nowhere.
void deliver(::LogLevel level, const std::string& text) {
    std::shared_ptr<const LogCallback> callback;
    {
        const std::lock_guard<std::mutex> lock(callbackLock());
        callback = currentCallback();
    }
    if (!callback) return;
    try {
        (*callback)(static_cast<LogLevel>(level), text);
    } catch (...) {
        // The analysis under way is no place for the caller's exception.
    }
}

// As the library is loaded, before any call: its log (its own copy, not a program's
// that links the analysis too) writes to no stream.
[[maybe_unused]] const bool silenced = (setLogSink(deliver), true);

}  // namespace

void setLogCallback(LogCallback callback) {
    std::shared_ptr<const LogCallback> previous;
    if (callback) previous = std::make_shared<const LogCallback>(std::move(callback));
    {
        const std::lock_guard<std::mutex> lock(callbackLock());
        currentCallback().swap(previous);
    }
    // The one replaced ends here, outside the lock (or on a thread still calling it).
}

}  // namespace mapvane
