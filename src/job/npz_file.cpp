/*
 * Builds a whole .npz archive in memory and hands it to replaceFile in one piece. writeNpzFile
 * turns each array into .npy text, and zipText lays these out one after another while it gathers
 * their directory in a second string, since the directory has to follow the last member. Sizes and
 * offsets go into 32-bit fields and the member count into a 16-bit one, so the archive must stay
 * below 4 GiB and the count below 65536.
 */
#include "job/npz_file.h"

#include <zlib.h>

namespace mapvane_internal {

namespace {

// Puts the lowest byte first whatever the host's own order: 0x04034b50 in 4 bytes becomes 50 4B 03
// 04. Bits above the bytes asked for are dropped, and `bytes` must not exceed 4, as a shift by 32
// is undefined.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t crcOf(const std::string& data) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// The fields a local header and its central directory entry share, from "version
// needed" on: stored, no flags, no date, the CRC and both sizes.
void appendCommonFields(std::string& out, const std::string& name, const std::string& data) {
    appendLittleEndian(out, 20, 2);            // version needed: 2.0
    appendLittleEndian(out, 0, 2);             // flags
    appendLittleEndian(out, 0, 2);             // method: stored
    appendLittleEndian(out, 0, 2);             // time
    // The day sits in bits 0 to 4, the month in bits 5 to 8 and the years since 1980 above them.
    // With a fixed date, the same arrays give the same archive bytes each time.
    appendLittleEndian(out, (1 << 5) | 1, 2);  // date: 1980-01-01
    appendLittleEndian(out, crcOf(data), 4);
    // The compressed size, then the uncompressed one; they are equal because the data is stored.
    appendLittleEndian(out, static_cast<std::uint32_t>(data.size()), 4);
    appendLittleEndian(out, static_cast<std::uint32_t>(data.size()), 4);
    appendLittleEndian(out, static_cast<std::uint32_t>(name.size()), 2);
    appendLittleEndian(out, 0, 2);  // extra field length
}

std::string zipText(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string archive;
    std::string directory;
    for (const auto& [name, data] : members) {
        // Taken before anything of this member is appended: its directory entry must point at the
        // start of its local header. The first member's offset is 0.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        appendLittleEndian(archive, 0x04034b50, 4);
        appendCommonFields(archive, name, data);
        archive += name;
        archive += data;
        appendLittleEndian(directory, 0x02014b50, 4);
        appendLittleEndian(directory, 20, 2);  // made by: 2.0
        appendCommonFields(directory, name, data);
        appendLittleEndian(directory, 0, 2);  // comment length
        appendLittleEndian(directory, 0, 2);  // disk
        appendLittleEndian(directory, 0, 2);  // internal attributes
        appendLittleEndian(directory, 0, 4);  // external attributes
        appendLittleEndian(directory, offset, 4);
        directory += name;
    }
    // Must be read before the directory is appended, while the archive's size is still the place
    // where the directory will begin.
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    appendLittleEndian(archive, 0x06054b50, 4);
    appendLittleEndian(archive, 0, 4);  // this disk, the directory's disk
    // The entries on this disk, then the entries in all; with a single disk both are the full
    // count.
    appendLittleEndian(archive, static_cast<std::uint32_t>(members.size()), 2);
    appendLittleEndian(archive, static_cast<std::uint32_t>(members.size()), 2);
    appendLittleEndian(archive, static_cast<std::uint32_t>(directory.size()), 4);
    appendLittleEndian(archive, directoryOffset, 4);
    appendLittleEndian(archive, 0, 2);  // comment length
    return archive;
}

}  // namespace

// The header declares rows * columns unsigned bytes in row-major order. The size of `bytes` is not
// compared with that, so the caller must keep the two equal.
std::string npyText(const NpyArray& array) {
    std::string header = "{'descr': '|u1', 'fortran_order': False, 'shape': (" +
                         std::to_string(array.rows) + ", " + std::to_string(array.columns) + "), }";
    const std::size_t prefix = 10;  // magic (6), version (2), header length (2)
    // Fills up so that prefix, header and closing newline end on a multiple of 64. A 60-character
    // header gives 70 % 64 = 6, so 57 spaces: 10 + 60 + 57 + 1 = 128. At a remainder of 63 no
    // space is added.
    header.append(63 - (prefix + header.size()) % 64, ' ');
    header += '\n';
    std::string text = "\x93NUMPY";
    text += '\x01';
    // Added as a char, because a NUL in a string literal would end the text there and be lost.
    text += '\x00';
    // The length counts the padding and the newline too, so it can only be written once the header
    // is complete.
    appendLittleEndian(text, static_cast<std::uint32_t>(header.size()), 2);
    text += header;
    text.append(array.bytes.begin(), array.bytes.end());
    return text;
}

bool writeNpzFile(const std::vector<NpyArray>& arrays, const FileTarget& target,
                  std::string& reason) {
    std::vector<std::pair<std::string, std::string>> members;
    for (const NpyArray& array : arrays) members.emplace_back(array.name + ".npy", npyText(array));
    std::string failure;
    if (replaceFile(target, zipText(members), failure)) return true;
    reason = "could not write " + target.name + ": " + failure;
    return false;
}

}  // namespace mapvane_internal
