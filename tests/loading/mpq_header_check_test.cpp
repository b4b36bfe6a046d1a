// The plain look at an archive header before the archive library opens it: real
// maps pass, tables placed outside the file or claiming huge sizes do not.
#include "loading/mpq_header_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

using Bytes = std::vector<std::uint8_t>;

const char* const kSharedMaps[] = {"BuildMarines",
                                   "CollectMineralShards",
                                   "CollectMineralsAndGas",
                                   "DefeatRoaches",
                                   "DefeatZerglingsAndBanelings",
                                   "FindAndDefeatZerglings",
                                   "LeyLinesAIE",
                                   "MagannathaAIE",
                                   "MoveToBeacon",
                                   "PersephoneAIE"};

// Stream buffer iterators copy the raw bytes, where formatted reads would skip whitespace. A file
// that cannot be opened gives an empty vector, not an error.
Bytes readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stores the value low byte first, as the header's fields are laid out: 167837760 is 0x0A010040,
// so four bytes at offset 24 become 40 00 01 0A. The caller must leave room for all of them, and
// size may be at most 8, the width of the value.
void put(Bytes& bytes, std::size_t offset, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Passes the first 208 bytes, enough for the longest header format, with the archive at offset 0.
// The file must hold at least that many, since the range is taken unchecked.
bool headerOfFileIsSound(const Bytes& file) {
    const Bytes header(file.begin(), file.begin() + 208);
    return mpqHeaderIsSound(header, 0, file.size());
}

TEST(MpqHeaderCheck, EverySharedMapPasses) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    // The check is an EXPECT, so one refused map does not hide the result of the maps after it.
    for (const char* map : kSharedMaps) {
        EXPECT_TRUE(mpqFileHeaderIsSound(realMapPath(map))) << map;
    }
}

TEST(MpqHeaderCheck, TablesOutsideTheFileOrOfHugeSizesAreRefused) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    struct Case {
        const char* what;
        const char* map;  // LeyLinesAIE: format 2 (68-byte header); MoveToBeacon: format 3
        // Overwrites fields in place and keeps the length, so the file size given to the check is
        // the same before and after.
        std::function<void(Bytes&)> spoil;
    };
    const std::vector<Case> cases{
        {"hash table of 167,837,760 entries", "LeyLinesAIE",
         [](Bytes& b) { put(b, 24, 167837760, 4); }},
        {"block table of 2^21 entries", "MoveToBeacon", [](Bytes& b) { put(b, 28, 1u << 21, 4); }},
        {"hash table past the end", "LeyLinesAIE", [](Bytes& b) { put(b, 16, 488000, 4); }},
        {"block table position high word", "LeyLinesAIE", [](Bytes& b) { put(b, 42, 1, 2); }},
        {"high block table past the end", "LeyLinesAIE",
         [](Bytes& b) { put(b, 32, 488492 - 10, 8); }},
        {"HET table past the end", "LeyLinesAIE", [](Bytes& b) { put(b, 60, 1ull << 40, 8); }},
        {"BET table size beyond the file", "MoveToBeacon",
         [](Bytes& b) { put(b, 100, 1ull << 33, 8); }},
        {"version-2 high block table before the block table", "LeyLinesAIE",
         [](Bytes& b) {
             // Three fields change together: header size 44 and format 1 make this a version-2
             // header, and only then is the high block table moved to byte 1, ahead of the block
             // table.
             put(b, 4, 44, 4);
             put(b, 12, 1, 2);
             put(b, 32, 1, 8);
         }},
    };
    for (const Case& c : cases) {
        Bytes file = readWhole(realMapPath(c.map));
        // The untouched copy has to pass first; otherwise a refusal below could come from
        // something other than the spoilt field.
        ASSERT_TRUE(headerOfFileIsSound(file)) << c.map;
        c.spoil(file);
        EXPECT_FALSE(headerOfFileIsSound(file)) << c.what;
    }
}

// The plain start of the HET and BET tables: signature, version, data size.
TEST(MpqHeaderCheck, HetAndBetTablesWithoutTheirSignatureOrVersionAreRefused) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const std::string path = makeTempDirectory("mpq-header") + "/changed.SC2Map";
    const Bytes whole = readWhole(realMapPath("LeyLinesAIE"));
    const std::uint64_t het = 486212;  // LeyLinesAIE's header names these two
    const std::uint64_t bet = 486335;
    // Offsets are counted from the start of each table: signature at 0, version at 4, data size at
    // 8. Byte 11 is the top byte of the size, so turning it from 0 to 0x55 adds 0x55000000, over
    // 1.4 billion bytes.
    const std::pair<const char*, std::uint64_t> changes[] = {{"HET signature", het},
                                                             {"HET version", het + 4},
                                                             {"HET data size", het + 11},
                                                             {"BET signature", bet + 1},
                                                             {"BET version", bet + 4}};
    for (const auto& [what, offset] : changes) {
        Bytes file = whole;
        // XOR with a nonzero value is certain to change the byte, whatever it held.
        file[offset] ^= 0x55;
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before the check opens it by path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()),
                   static_cast<std::streamsize>(file.size()));
        EXPECT_FALSE(mpqFileHeaderIsSound(path)) << what;
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

// The shortest header has 32 bytes, so 31 is one too few. An offset of 1000 in a file of 1000
// bytes leaves nothing to read there.
TEST(MpqHeaderCheck, AHeaderTooShortOrBeyondTheFileIsRefused) {
    EXPECT_FALSE(mpqHeaderIsSound(Bytes(31, 0), 0, 1000));
    EXPECT_FALSE(mpqHeaderIsSound(Bytes(32, 0), 1000, 1000));
}

}  // namespace
