// A write made to fail half-way without a full disk: in a forked child whose files
// may grow to a few bytes only (RLIMIT_FSIZE, with SIGXFSZ ignored, so that the
// write fails with "File too large" instead of ending the child).
#pragma once

#include <functional>
#include <string>

struct LimitedWrite {
    bool ran = false;      // the child ran and answered
    bool written = false;  // what the write answered
    std::string reason;    // the reason it gave when it failed
};

LimitedWrite writeUnderSizeLimit(long limitBytes,
                                 const std::function<bool(std::string& reason)>& write);
