// The framed form in which the archive reader program hands the map's files to the
// loading process over a pipe:
//
//   magic           8 bytes "MVFILES1"
//   per file, in the order asked for:
//     name length   u32, 1 to kMaxFrameNameLength
//     name          that many bytes
//     state         u8, a MapFileState
//     data length   u32, at most kMaxArchiveFileSize; 0 unless the state is Present,
//                   and then at least 1
//     data          that many bytes
//   end marker      u32 0
//
// Integers are little-endian. The reading side trusts nothing: every length is
// checked before anything is allocated, and the names must be those asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "loading/map_files.h"

namespace mapvane_internal {

constexpr char kMapFramesMagic[] = "MVFILES1";
constexpr std::size_t kMapFramesMagicSize = 8;
constexpr std::uint32_t kMaxFrameNameLength = 1024;
// All files of one map together; real maps hold a few megabytes.
constexpr std::uint64_t kMaxMapFilesTotalSize = kMaxArchiveFileSize;

std::string framesMagic();
// Everything of one file's frame but its data, which follows it.
std::string fileFrameHead(const std::string& name, const MapFile& file);
std::string framesEnd();

// Reads exactly size bytes into out; false when they do not all come.
using ReadExactly = std::function<bool(std::uint8_t* out, std::size_t size)>;

// Reads the frames of the files names, in that order, into files; false on anything
// that is not exactly such frames up to and including the end marker.
bool decodeMapFrames(const ReadExactly& read, const std::vector<std::string>& names,
                     MapFiles& files);

}  // namespace mapvane_internal
