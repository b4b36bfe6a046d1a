/*
 * Writes and reads the byte stream that carries a set of internal files: the magic, one frame per
 * file (name length, name, state byte, content length, contents), then a zero length as the end
 * mark. The writing functions give only the parts around the contents, which the sender has to put
 * after each head. decodeMapFrames() expects the frames in exactly the order of its name list, and
 * fills the caller's files only once the end mark was read.
 */
#include "loading/map_file_frames.h"

namespace mapvane_internal {

namespace {

// Low byte first, as readU32() expects: 258 becomes 02 01 00 00.
void appendU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

bool readU32(const ReadExactly& read, std::uint32_t& value) {
    std::uint8_t bytes[4];
    if (!read(bytes, sizeof bytes)) return false;
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
}

bool readName(const ReadExactly& read, const std::string& expected) {
    std::uint32_t length = 0;
    // The length is compared before the string is allocated, so a wrong one costs no memory. Zero
    // is refused even for an empty expected name, because it marks the end of the stream.
    if (!readU32(read, length) || length != expected.size() || length == 0 ||
        length > kMaxFrameNameLength) {
        return false;
    }
    std::string name(length, '\0');
    return read(reinterpret_cast<std::uint8_t*>(&name[0]), length) && name == expected;
}

bool readFile(const ReadExactly& read, std::uint64_t& totalSize, MapFile& file) {
    std::uint8_t state = 0;
    std::uint32_t length = 0;
    // The state is checked before the cast below, so the enum holds no value beyond the last
    // state.
    if (!read(&state, 1) || state > kLastMapFileState || !readU32(read, length)) return false;
    file.state = static_cast<MapFileState>(state);
    const bool present = file.state == MapFileState::Present;
    // A present file must have at least one byte and any other state none, so an empty file cannot
    // be sent as present.
    if (present ? length == 0 || length > kMaxArchiveFileSize : length != 0) return false;
    // The total runs across all files of the stream and is tested before the buffer is sized; its
    // 64 bits keep 32-bit lengths from wrapping it.
    totalSize += length;
    if (totalSize > kMaxMapFilesTotalSize) return false;
    file.bytes.resize(length);
    return length == 0 || read(file.bytes.data(), length);
}

}  // namespace

std::string framesMagic() { return std::string(kMapFramesMagic, kMapFramesMagicSize); }

// Both sizes are cut to 32 bits, so larger ones must not get here.
std::string fileFrameHead(const std::string& name, const MapFile& file) {
    std::string head;
    appendU32(head, static_cast<std::uint32_t>(name.size()));
    head += name;
    head.push_back(static_cast<char>(file.state));
    appendU32(head, static_cast<std::uint32_t>(file.bytes.size()));
    return head;
}

std::string framesEnd() {
    std::string end;
    appendU32(end, 0);
    return end;
}

bool decodeMapFrames(const ReadExactly& read, const std::vector<std::string>& names,
                     MapFiles& files) {
    std::string magic(kMapFramesMagicSize, '\0');
    if (!read(reinterpret_cast<std::uint8_t*>(&magic[0]), magic.size()) || magic != framesMagic()) {
        return false;
    }
    MapFiles decoded;
    std::uint64_t totalSize = 0;
    for (const std::string& name : names) {
        MapFile file;
        if (!readName(read, name) || !readFile(read, totalSize, file)) return false;
        decoded.files[name] = std::move(file);
    }
    std::uint32_t end = 1;
    if (!readU32(read, end) || end != 0) return false;
    files = std::move(decoded);
    return true;
}

}  // namespace mapvane_internal
