// A plain look at an MPQ archive's header before the archive library opens it: the
// library trusts the header's table positions and sizes, and crafted values make it
// read past its buffers or allocate gigabytes. Only what the header itself says is
// checked: where its tables lie and how large they claim to be.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mapvane_internal {

// No archive of a map comes near this many hash or block table entries; the
// archive library itself creates at most half a million.
constexpr std::uint64_t kMaxMpqTableEntries = 1u << 20;

// header: the bytes of the archive header as found (at least 32, up to 208), at
// archiveOffset in a file of fileSize bytes. True when every table the header
// names lies inside the file, no table claims more than kMaxMpqTableEntries, and a
// version-2 header's high block table follows its block table.
bool mpqHeaderIsSound(const std::vector<std::uint8_t>& header, std::uint64_t archiveOffset,
                      std::uint64_t fileSize);

// What a plain look at a file given as a map archive finds, for the refusal messages.
enum class MpqFileKind {
    Archive,          // a sound header: the archive library may open it
    Unreadable,       // the file cannot be opened or read
    Empty,            // no bytes at all
    NoArchiveHeader,  // no archive header where the library looks: not an archive
    CutShort,         // a header whose archive reaches past the file's end
    UnsoundHeader,    // a header naming tables out of bounds, or broken HET/BET tables
};

MpqFileKind examineMpqFile(const std::string& path);

// The user's words for a kind that is not Archive ("no archive header"); empty for Archive.
std::string mpqFileProblem(MpqFileKind kind);

// Finds the archive header of the file the way the library does (at a multiple of
// 512 bytes, or where a user-data header points) and checks it, then the plain
// start of its HET and BET tables (signature, version, size). False when the file
// cannot be read or any of that is not sound; true also when no header is found,
// which the library then reports by failing to open it.
bool mpqFileHeaderIsSound(const std::string& path);

}  // namespace mapvane_internal
