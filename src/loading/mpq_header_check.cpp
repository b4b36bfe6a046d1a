#include "loading/mpq_header_check.h"

#include <fstream>

namespace mapvane_internal {

namespace {

constexpr std::uint32_t kArchiveSignature = 0x1A51504D;   // "MPQ\x1A"
constexpr std::uint32_t kUserDataSignature = 0x1B51504D;  // "MPQ\x1B"
constexpr std::uint64_t kHeaderStep = 512;
// The most that is read of a header; near the end of the file fewer bytes may come back.
constexpr std::size_t kLargestHeader = 208;
constexpr std::uint64_t kHashEntrySize = 16;
constexpr std::uint64_t kBlockEntrySize = 16;
constexpr std::uint64_t kHiBlockEntrySize = 2;
// The stored number counts from 0: 1 is version 2, and a test for >= 3 means version 4 on.
constexpr std::uint16_t kFormatVersion2 = 1;
constexpr std::uint32_t kHetSignature = 0x1A544548;  // "HET\x1A"
constexpr std::uint32_t kBetSignature = 0x1A544542;  // "BET\x1A"
constexpr std::uint32_t kExtTableVersion = 1;
constexpr std::uint64_t kExtTableHeaderSize = 12;  // signature, version, data size

// Bytes past the end read as 0, so a caller that must tell a missing field from a zero one checks
// the length itself. size may be at most 8, the width of the result. The bytes 4D 50 51 1A give
// 0x1A51504D.
std::uint64_t readLittle(const std::vector<std::uint8_t>& bytes, std::size_t offset,
                         std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size && offset + i < bytes.size(); ++i) {
        value |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    }
    return value;
}

// The fields of the header that place and size the tables; later versions add fields.
struct MpqTables {
    std::uint16_t formatVersion = 0;
    std::uint64_t hashTablePosition = 0;
    std::uint64_t blockTablePosition = 0;
    std::uint64_t hashTableEntries = 0;
    std::uint64_t blockTableEntries = 0;
    std::uint64_t hiBlockTablePosition = 0;  // version 2 on
    std::uint64_t hetTablePosition = 0;      // version 3 on
    std::uint64_t betTablePosition = 0;
    std::uint64_t storedTableSizes[5] = {};  // version 4: hash, block, hi-block, HET, BET
};

// A group of later fields is read only when the format version has it and the stated header size
// reaches its end: 44 is 42 + 2, 68 is 60 + 8, and 108 is 68 + 5 * 8. Otherwise the fields keep 0,
// which for a position means that there is no such table.
MpqTables readTables(const std::vector<std::uint8_t>& header) {
    MpqTables tables;
    const std::uint64_t headerSize = readLittle(header, 4, 4);
    tables.formatVersion = static_cast<std::uint16_t>(readLittle(header, 12, 2));
    tables.hashTablePosition = readLittle(header, 16, 4);
    tables.blockTablePosition = readLittle(header, 20, 4);
    tables.hashTableEntries = readLittle(header, 24, 4);
    tables.blockTableEntries = readLittle(header, 28, 4);
    if (tables.formatVersion >= 1 && headerSize >= 44) {
        tables.hiBlockTablePosition = readLittle(header, 32, 8);
        // Adds the upper 16 bits of a 48-bit position: a low part of 0x200 with a high part of 1
        // gives 0x100000200.
        tables.hashTablePosition |= readLittle(header, 40, 2) << 32;
        tables.blockTablePosition |= readLittle(header, 42, 2) << 32;
    }
    if (tables.formatVersion >= 2 && headerSize >= 68) {
        tables.betTablePosition = readLittle(header, 52, 8);
        tables.hetTablePosition = readLittle(header, 60, 8);
    }
    if (tables.formatVersion >= 3 && headerSize >= 108) {
        for (std::size_t i = 0; i < 5; ++i)
            tables.storedTableSizes[i] = readLittle(header, 68 + 8 * i, 8);
    }
    return tables;
}

// A table of size bytes at position (from the archive's start) lies in the archive's
// bytes; sizes are checked first so that nothing wraps.
bool liesInside(std::uint64_t position, std::uint64_t size, std::uint64_t archiveSize) {
    // In an archive of 1000 bytes, a table at 900 may have 100 bytes but not 101. The first test
    // keeps the subtraction from wrapping.
    return position <= archiveSize && size <= archiveSize - position;
}

// A version-2 archive's library takes the block table's stored size to be the gap
// up to the high block table; a high table before the block table makes it wrap.
bool hiBlockTableFollowsBlockTable(const MpqTables& tables) {
    // The order is tested before the subtraction, which would wrap otherwise. The gap may be at
    // most the whole block table: 160 bytes for 10 entries.
    return tables.hiBlockTablePosition >= tables.blockTablePosition &&
           tables.hiBlockTablePosition - tables.blockTablePosition <=
               tables.blockTableEntries * kBlockEntrySize;
}

std::vector<std::uint8_t> readAt(std::ifstream& file, std::uint64_t offset, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // An earlier read that ran into the end of the file leaves the stream in a failed state, in
    // which seeking and reading would do nothing.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // Cut to what was really read, so the caller sees a short read by the size.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

// The archive's size in bytes as its header states it: 64 bits from the third
// format version on, 32 before.
std::uint64_t statedArchiveSize(const std::vector<std::uint8_t>& header) {
    const std::uint64_t headerSize = readLittle(header, 4, 4);
    const auto formatVersion = static_cast<std::uint16_t>(readLittle(header, 12, 2));
    // The 64-bit field ends at byte 52, so a smaller header falls back to the 32-bit one.
    if (formatVersion >= 2 && headerSize >= 52) return readLittle(header, 44, 8);
    return readLittle(header, 8, 4);
}

// Refused means a user-data header that points past the end of the file; examineMpqFile reports it
// as CutShort.
enum class HeaderSearch { Found, NotFound, Refused };

// Where the library looks: at every multiple of 512 bytes, an archive header, or a
// user-data header pointing at one.
HeaderSearch findArchiveHeader(std::ifstream& file, std::uint64_t fileSize,
                               std::uint64_t& archiveOffset, std::vector<std::uint8_t>& header) {
    // 32 bytes is the smallest header. The sum stands on the left because fileSize - 32 would wrap
    // for a smaller file. A file of 544 bytes is tried at 0 and at 512.
    for (std::uint64_t offset = 0; offset + 32 <= fileSize; offset += kHeaderStep) {
        header = readAt(file, offset, kLargestHeader);
        const auto signature = static_cast<std::uint32_t>(readLittle(header, 0, 4));
        if (signature == kUserDataSignature) {
            // The pointer counts from the user-data header itself: a header at 512 holding 1024
            // points at 1536.
            const std::uint64_t headerOffset = offset + readLittle(header, 8, 4);
            if (headerOffset >= fileSize) return HeaderSearch::Refused;
            std::vector<std::uint8_t> pointed = readAt(file, headerOffset, kLargestHeader);
            // If no archive header is there, the search goes on at the next multiple of 512.
            if (readLittle(pointed, 0, 4) == kArchiveSignature) {
                archiveOffset = headerOffset;
                header.swap(pointed);
                return HeaderSearch::Found;
            }
        } else if (signature == kArchiveSignature) {
            archiveOffset = offset;
            return HeaderSearch::Found;
        }
    }
    return HeaderSearch::NotFound;
}

// The plain start of a HET or BET table, if the header names one: its signature,
// version 1 (the library asserts on any other), and data that fits in the archive.
bool extTableHeaderIsSound(std::ifstream& file, std::uint64_t archiveOffset, std::uint64_t fileSize,
                           std::uint64_t position, std::uint32_t signature) {
    if (position == 0) return true;
    const std::uint64_t archiveSize = fileSize - archiveOffset;
    const std::vector<std::uint8_t> start =
        readAt(file, archiveOffset + position, kExtTableHeaderSize);
    // Must come before the fields are read, as readLittle would give zeros for the missing bytes.
    if (start.size() < kExtTableHeaderSize) return false;
    // The stated data size leaves out the 12 bytes of the table's own header, so they are added.
    return readLittle(start, 0, 4) == signature && readLittle(start, 4, 4) == kExtTableVersion &&
           liesInside(position, kExtTableHeaderSize + readLittle(start, 8, 4), archiveSize);
}

}  // namespace

bool mpqHeaderIsSound(const std::vector<std::uint8_t>& header, std::uint64_t archiveOffset,
                      std::uint64_t fileSize) {
    // The fields of the first version end at byte 32. The offset is checked here so that the
    // subtraction below cannot wrap.
    if (header.size() < 32 || archiveOffset >= fileSize) return false;
    const std::uint64_t archiveSize = fileSize - archiveOffset;
    const MpqTables tables = readTables(header);
    // Checked for every version: from version 4 on the size of the hash table below does not come
    // from its count, so no later test would notice a huge one.
    if (tables.hashTableEntries > kMaxMpqTableEntries ||
        tables.blockTableEntries > kMaxMpqTableEntries) {
        return false;
    }
    // Before version 4 the tables are stored whole; version 4 states their stored sizes.
    const bool sizesStated = tables.formatVersion >= 3;
    // When it is computed, 1024 hash entries make 16384 bytes.
    const std::uint64_t hashTableSize =
        sizesStated ? tables.storedTableSizes[0] : tables.hashTableEntries * kHashEntrySize;
    const std::uint64_t blockTableSize =
        sizesStated ? tables.storedTableSizes[1] : tables.blockTableEntries * kBlockEntrySize;
    if (!liesInside(tables.hashTablePosition, hashTableSize, archiveSize) ||
        !liesInside(tables.blockTablePosition, blockTableSize, archiveSize)) {
        return false;
    }
    // Position 0 means no high block table. Otherwise it has 2 bytes for each block entry, 2000
    // bytes for 1000 entries.
    if (tables.hiBlockTablePosition != 0 &&
        !liesInside(tables.hiBlockTablePosition, tables.blockTableEntries * kHiBlockEntrySize,
                    archiveSize)) {
        return false;
    }
    if (tables.formatVersion == kFormatVersion2 && tables.hiBlockTablePosition != 0 &&
        !hiBlockTableFollowsBlockTable(tables)) {
        return false;
    }
    // Before version 4 the stored sizes are 0, so this bounds only the positions; the lengths are
    // checked by extTableHeaderIsSound from the tables themselves.
    if (!liesInside(tables.hetTablePosition, tables.storedTableSizes[3], archiveSize) ||
        !liesInside(tables.betTablePosition, tables.storedTableSizes[4], archiveSize)) {
        return false;
    }
    // Index 2 is the high block table; its stored size is 0 before version 4 and passes.
    return tables.storedTableSizes[2] <= archiveSize;
}

MpqFileKind examineMpqFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return MpqFileKind::Unreadable;
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    if (end < 0) return MpqFileKind::Unreadable;
    const auto fileSize = static_cast<std::uint64_t>(end);
    if (fileSize == 0) return MpqFileKind::Empty;
    std::uint64_t archiveOffset = 0;
    std::vector<std::uint8_t> header;
    const HeaderSearch search = findArchiveHeader(file, fileSize, archiveOffset, header);
    if (search == HeaderSearch::Refused) return MpqFileKind::CutShort;
    if (search == HeaderSearch::NotFound) return MpqFileKind::NoArchiveHeader;
    const MpqTables tables = readTables(header);
    // The order matters: mpqHeaderIsSound has to bound the HET and BET positions before
    // extTableHeaderIsSound adds them to the offset and seeks there.
    const bool sound = mpqHeaderIsSound(header, archiveOffset, fileSize) &&
                       extTableHeaderIsSound(file, archiveOffset, fileSize, tables.hetTablePosition,
                                             kHetSignature) &&
                       extTableHeaderIsSound(file, archiveOffset, fileSize, tables.betTablePosition,
                                             kBetSignature);
    if (sound) return MpqFileKind::Archive;
    // An unsound header that promises more bytes than remain points to a truncated file: 5000
    // stated with 3000 left is CutShort, with 5000 left UnsoundHeader.
    return statedArchiveSize(header) > fileSize - archiveOffset ? MpqFileKind::CutShort
                                                                : MpqFileKind::UnsoundHeader;
}

std::string mpqFileProblem(MpqFileKind kind) {
    switch (kind) {
        case MpqFileKind::Archive:
            return "";
        case MpqFileKind::Unreadable:
            return "the file cannot be read";
        case MpqFileKind::Empty:
            return "the file is empty";
        case MpqFileKind::NoArchiveHeader:
            return "no archive header";
        case MpqFileKind::CutShort:
            return "the archive is cut short";
        case MpqFileKind::UnsoundHeader:
            return "its archive header is damaged";
    }
    // Reached only by a value outside the enum; every enumerator returns above.
    return "";
}

// A file without a header is left to the library, which refuses to open it.
bool mpqFileHeaderIsSound(const std::string& path) {
    // An empty file passes as well, while an unreadable, cut short or unsound one does not.
    const MpqFileKind kind = examineMpqFile(path);
    return kind == MpqFileKind::Archive || kind == MpqFileKind::Empty ||
           kind == MpqFileKind::NoArchiveHeader;
}

}  // namespace mapvane_internal
