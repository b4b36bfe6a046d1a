// The internal files of one map, gathered before any reader runs, so that the
// readers never touch the archive library: the archive is read in a process of its
// own (archive_reader_process.h), and other sources of the same files can fill the
// same record.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mapvane_internal {

// Files larger than this are refused as invalid: no map file the readers use comes
// near it, and a corrupt size field must not turn into an enormous allocation.
constexpr std::uint32_t kMaxArchiveFileSize = 256u * 1024u * 1024u;

// What became of one asked-for file. The numbers are those of the reader's frames.
enum class MapFileState : std::uint8_t {
    Absent = 0,          // not in the map: normal, each reader reports it its own way
    Present = 1,         // bytes hold the whole file, at least one byte
    EmptyOrInvalid = 2,  // there, but of size 0, unknown or above kMaxArchiveFileSize
    ReadFailed = 3,      // there, but the read failed
    ReadShort = 4,       // there, but fewer bytes came than its size
};
constexpr std::uint8_t kLastMapFileState = 4;

struct MapFile {
    MapFileState state = MapFileState::Absent;
    std::vector<std::uint8_t> bytes;  // empty unless Present
};

// Internal name (backslashes as in the archive) -> file. A name never asked for is
// absent like a file the map lacks.
struct MapFiles {
    std::map<std::string, MapFile> files;
};

// True when the map has the file, whether or not it could be read.
bool hasMapFile(const MapFiles& files, const std::string& name);

// Hands out the bytes of a present file (at least one byte); 0 on success, -1 on
// failure. An absent file fails silently; the other states give their warning.
int readMapFile(const MapFiles& files, const std::string& name, std::vector<std::uint8_t>& data);

}  // namespace mapvane_internal
