// The SHA-256 digest of a map file, so that a reader of the figures can tell
// versions of one map apart.
#pragma once

#include <string>

namespace mapvane_internal {

// 64 lower-case hex digits of the file's bytes; empty for a folder map (no one
// file) and for a file that cannot be read.
std::string mapFileSha256(const std::string& path);

}  // namespace mapvane_internal
