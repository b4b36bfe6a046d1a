// The map file's SHA-256 in the figures: the file's bytes, nothing for a folder map.
#include "job/map_file_digest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

TEST(MapFileDigest, IsTheFilesSha256AndEmptyWithoutOneFile) {
    const std::string folder = makeTempDirectory("digest");
    struct Case {
        const char* name;
        const char* content;  // null: no file made
        std::string digest;
    };
    // The empty file and the missing one are separate cases: a file of no bytes still has a digest
    // of 64 hex digits, while a path without a file gives no digest at all.
    const std::vector<Case> cases = {
        {"abc.SC2Map", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"empty.SC2Map", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"missing.SC2Map", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        // The test is for null, not for length, so the empty content still creates its file. The
        // temporary stream closes at the end of the statement, which puts the bytes on disk before
        // they are digested.
        if (c.content) std::ofstream(path, std::ios::binary) << c.content;
        EXPECT_EQ(mapFileSha256(path), c.digest);
    }
    std::filesystem::create_directory(folder + "/Folder.SC2Map");
    EXPECT_EQ(mapFileSha256(folder + "/Folder.SC2Map"), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
