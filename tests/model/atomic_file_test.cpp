// An output file is replaced whole or not at all: a write that fails half-way (a
// full disk, a file size limit) leaves the old file and no temporary, a link at the
// target is replaced and never followed, and a file written through a folder's
// descriptor lands in that folder wherever it went.
#include "model/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/png_file.h"
#include "support/batch_files.h"
#include "support/size_limited.h"
#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace fs = std::filesystem;

namespace {

constexpr long kLimitBytes = 4096;
const std::string kOldContents = "the old file, which no failed write may lose\n";

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A 16-bit RGB picture of noise: far larger than the limit once compressed.
PngPicture noisePicture() {
    PngPicture picture;
    picture.width = 256;
    picture.height = 256;
    picture.channels = 3;
    picture.bitDepth = 16;
    std::uint32_t state = 12345;
    picture.samples.resize(256u * 256u * 3u);
    for (std::uint16_t& sample : picture.samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<std::uint16_t>(state >> 16);
    }
    return picture;
}

class AtomicFile : public testing::Test {
  protected:
    void SetUp() override { directory = makeTempDirectory("atomic-file"); }
    void TearDown() override { fs::remove_all(directory); }
    std::string at(const std::string& name) const { return directory + "/" + name; }
    std::string directory;
};

TEST_F(AtomicFile, AWriteThatFailsHalfWayKeepsTheOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* writer;
        std::function<bool(const std::string& path, std::string& reason)> write;
    };
    const std::vector<Case> cases = {
        {"the bytes at once",
         [](const std::string& path, std::string& reason) {
             return replaceFile(fileAtPath(path), std::string(64 * 1024, 'x'), reason);
         }},
        {"a picture written row by row",
         [](const std::string& path, std::string& reason) {
             return writePngFile(path, noisePicture(), reason);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        const std::string target = at("target");
        writeText(target, kOldContents);
        const LimitedWrite result = writeUnderSizeLimit(
            kLimitBytes, [&](std::string& reason) { return c.write(target, reason); });
        ASSERT_TRUE(result.ran);
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.reason, "File too large");
        EXPECT_EQ(contentsOf(target), kOldContents);
        EXPECT_EQ(namesIn(directory), std::vector<std::string>{"target"});
        // Without the limit the same write replaces the file whole.
        std::string reason;
        EXPECT_TRUE(c.write(target, reason)) << reason;
        EXPECT_GT(fs::file_size(target), static_cast<std::uintmax_t>(kLimitBytes));
        EXPECT_EQ(namesIn(directory), std::vector<std::string>{"target"});
    }
}

TEST_F(AtomicFile, ALinkAtTheTargetIsReplacedNeverFollowed) {
    writeText(at("victim.txt"), kOldContents);
    fs::create_symlink("victim.txt", at("out.json"));
    std::string reason;
    ASSERT_TRUE(replaceFile(fileAtPath(at("out.json")), "{}\n", reason)) << reason;
    EXPECT_FALSE(fs::is_symlink(at("out.json")));
    EXPECT_EQ(contentsOf(at("out.json")), "{}\n");
    EXPECT_EQ(contentsOf(at("victim.txt")), kOldContents);
}

// The replaced file keeps its permission bits; a new one gets what a new file gets.
TEST_F(AtomicFile, TheReplacedFileKeepsItsPermissions) {
    writeText(at("kept"), kOldContents);
    ASSERT_EQ(chmod(at("kept").c_str(), 0640), 0);
    std::string reason;
    ASSERT_TRUE(replaceFile(fileAtPath(at("kept")), "new\n", reason)) << reason;
    ASSERT_TRUE(replaceFile(fileAtPath(at("fresh")), "new\n", reason)) << reason;
    const mode_t mask = umask(0);
    umask(mask);
    struct stat kept {};
    struct stat fresh {};
    ASSERT_EQ(stat(at("kept").c_str(), &kept), 0);
    ASSERT_EQ(stat(at("fresh").c_str(), &fresh), 0);
    EXPECT_EQ(kept.st_mode & 0777, 0640u);
    EXPECT_EQ(fresh.st_mode & 0777, 0666u & ~mask);
}

TEST_F(AtomicFile, WhatCannotBeWrittenIsRefusedWithItsReason) {
    fs::create_directories(at("folder"));
    struct Case {
        const char* name;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"no/such/folder/x.png", "No such file or directory"},
        {"folder", "Is a directory"},
        {"", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_FALSE(
            replaceFile(FileTarget{AT_FDCWD, *c.name ? at(c.name) : "", true}, "x", reason));
        EXPECT_EQ(reason, c.reason);
    }
    EXPECT_EQ(namesIn(directory), std::vector<std::string>{"folder"});
}

// The batch's way: the folder is held open, so a file written after the folder was
// renamed and its name taken by a link to elsewhere lands in the folder held.
TEST_F(AtomicFile, AFileWrittenThroughAFolderDescriptorLandsInThatFolder) {
    fs::create_directories(at("held"));
    fs::create_directories(at("elsewhere"));
    const int held = open(at("held").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    fs::rename(at("held"), at("moved"));
    fs::create_directory_symlink("elsewhere", at("held"));
    std::string reason;
    EXPECT_TRUE(replaceFile(FileTarget{held, "bases.csv", false}, "base\r\n", reason)) << reason;
    close(held);
    EXPECT_EQ(contentsOf(at("moved/bases.csv")), "base\r\n");
    EXPECT_TRUE(namesIn(at("elsewhere")).empty());
}

}  // namespace
