// The archive library's own faults on crafted headers stay in the reader process:
// the header check refuses what it can see, and what it lets through (bytes deeper
// in a table) ends only the reader, whose end is a failed read.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "loading/archive_reader_process.h"
#include "loading/map_archive.h"
#include "loading_fixture.h"
#include "support/hostile_maps.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

using std::chrono::milliseconds;

bool noChildLeft() {
    errno = 0;
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

Bytes readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWhole(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::uint64_t get(const Bytes& bytes, std::size_t offset, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{bytes[offset + i]} << (8 * i);
    return value;
}

struct ReadOutcome {
    bool read = false;
    double seconds = 0;
    std::string err;
};

ReadOutcome readWith(const std::string& program, const std::string& path) {
    ReadOutcome outcome;
    MapFiles files;
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    outcome.read = readArchiveWith(program, kArchiveReaderTimeLimit, path,
                                   mapFileNamesToRead(Configuration{}), files);
    outcome.err = testing::internal::GetCapturedStderr();
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

class HostileArchives : public LoadingFixture {};

TEST_F(HostileArchives, ReadersWithAndWithoutTheHeaderCheckFailAndLeaveNoChild) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    const std::vector<HostileMap> archives = hostileArchives();
    ASSERT_TRUE(writeHostileMaps(archives, directory));
    for (const HostileMap& archive : archives) {
        SCOPED_TRACE(archive.name);
        const std::string path = archivePath(archive.name);
        EXPECT_FALSE(readWith(archiveReaderPath(), path).read);
#ifdef MAPVANE_SANITIZED
        // Without the memory limit the library would take its gigabytes here.
        if (archive.name == "HugeHashTable") continue;
#endif
        const ReadOutcome unchecked = readWith(UNCHECKED_ARCHIVE_READER_PATH, path);
        // Under the memory limit the library cannot have its 2.7 GB hash table and
        // reads this map from its HET and BET tables instead; the others abort.
        if (archive.name != "HugeHashTable") {
            EXPECT_FALSE(unchecked.read);
        }
        EXPECT_LT(unchecked.seconds, 30.0);
        EXPECT_TRUE(noChildLeft());
    }
}

// Changes the header check cannot see, since the tables behind them are encrypted or
// their sizes only follow from the whole archive: the library asserts, in the reader.
TEST_F(HostileArchives, FaultsPastTheHeaderCheckEndOnlyTheReader) {
    if (!realMapsAvailable()) GTEST_SKIP() << "no real maps at " << mapsDirectory();
    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
    };
    const std::vector<Case> cases{
        {"HetTableSizeByte", [](Bytes& b) { b[get(b, 60, 8) + 16] ^= 0x30; }},
        {"HighBlockTableTooShort",
         [](Bytes& b) {
             b[4] = 44;
             b[12] = 1;
             const std::uint64_t blockTable = get(b, 20, 4);
             // Inside the block table's span, but too far from the end for its entries.
             for (int i = 0; i < 8; ++i) {
                 b[32 + i] = static_cast<std::uint8_t>((blockTable + 52) >> (8 * i));
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes archive = readWhole(realMapPath("LeyLinesAIE"));
        c.change(archive);
        writeWhole(archivePath(c.name), archive);
        const ReadOutcome outcome = readWith(archiveReaderPath(), archivePath(c.name));
        EXPECT_FALSE(outcome.read);
        EXPECT_NE(outcome.err.find("Assertion"), std::string::npos) << outcome.err;
        EXPECT_TRUE(noChildLeft());
        const LoadOutcome load = loadArchive(c.name);
        EXPECT_EQ(load.status, -1);
        EXPECT_NE(load.err.find("Warning: Could not open map MPQ archive file " +
                                std::string(c.name) + ".SC2Map\n"),
                  std::string::npos)
            << load.err;
    }
}

}  // namespace
