// Which maps a batch takes from its entries: files, folders, recursive folders,
// folder-form maps, duplicates under other spellings, and entries naming nothing.
#include "job/batch_entries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace fs = std::filesystem;

namespace {

// maps/  a.SC2Map  b.s2ma  notes.txt  Folder.SC2Map/inner.SC2Map
//        sub/c.SC2Map  sub/deep/d.s2ma  sub/lower.sc2map/MapInfo
// empty/
class BatchEntries : public testing::Test {
  protected:
    void SetUp() override {
        root = makeTempDirectory("entries");
        for (const char* file :
             {"maps/a.SC2Map", "maps/b.s2ma", "maps/notes.txt", "maps/Folder.SC2Map/inner.SC2Map",
              "maps/sub/c.SC2Map", "maps/sub/deep/d.s2ma", "maps/sub/lower.sc2map/MapInfo"}) {
            const fs::path path = fs::path(root) / file;
            // Making the parents is also what turns Folder.SC2Map and lower.sc2map into folders:
            // they appear in the list only as part of a path.
            fs::create_directories(path.parent_path());
            // One byte is no real map, so the expected lists below can rest on names and on file
            // or folder kind, not on contents. The temporary stream closes, and so flushes, at the
            // end of the statement.
            std::ofstream(path) << "x";
        }
        fs::create_directories(fs::path(root) / "empty");
        previous = fs::current_path();
        fs::current_path(root);  // entries are relative to the working directory
    }
    void TearDown() override {
        // Goes back before the removal, so that the process is not left in a deleted folder, where
        // relative paths of later tests would fail.
        fs::current_path(previous);
        fs::remove_all(root);
    }

    std::string root;
    fs::path previous;
};

TEST_F(BatchEntries, TakeMapsInEntryOrderThenSortedOnceEach) {
    struct Case {
        const char* description;
        std::vector<BatchEntry> entries;
        std::vector<std::string> maps;
        std::string warning;  // part of what standard error holds; empty: nothing
    };
    // Lists are compared exactly, in order and spelling. Sorting is by byte value, so "Folder" (F
    // is 0x46) comes before "a" (0x61). In the case of other spellings, the first entry fixes
    // "./maps/a.SC2Map", the second adds nothing, and the folder adds just its two remaining maps.
    const std::vector<Case> cases = {
        {"a folder: its maps, sorted, a folder-form map as one map",
         {{"maps", false}},
         {"maps/Folder.SC2Map", "maps/a.SC2Map", "maps/b.s2ma"},
         ""},
        {"a recursive folder: every folder below, never into a folder-form map",
         {{"maps", true}},
         {"maps/Folder.SC2Map", "maps/a.SC2Map", "maps/b.s2ma", "maps/sub/c.SC2Map",
          "maps/sub/deep/d.s2ma", "maps/sub/lower.sc2map"},
         ""},
        {"files in entry order",
         {{"maps/sub/c.SC2Map", false}, {"maps/a.SC2Map", false}},
         {"maps/sub/c.SC2Map", "maps/a.SC2Map"},
         ""},
        {"a folder-form map named as an entry",
         {{"maps/Folder.SC2Map", true}},
         {"maps/Folder.SC2Map"},
         ""},
        {"a folder-form map in other letter case, its name ending in a slash",
         {{"maps/sub/lower.sc2map/", true}},
         {"maps/sub/lower.sc2map"},
         ""},
        {"a map met again under other spellings is taken once, where first met",
         {{"./maps/a.SC2Map", false}, {"maps/sub/../a.SC2Map", false}, {"maps", false}},
         {"./maps/a.SC2Map", "maps/Folder.SC2Map", "maps/b.s2ma"},
         ""},
        {"an entry that names nothing is reported and the others go on",
         {{"gone/x.SC2Map", false}, {"maps/b.s2ma", false}},
         {"maps/b.s2ma"},
         "Warning: The entry gone/x.SC2Map names no file or folder, skipping it.\n"},
        {"a file that is not a map",
         {{"maps/notes.txt", false}},
         {},
         "Warning: The entry maps/notes.txt is not a map file"},
        {"a folder without maps",
         {{"empty", true}},
         {},
         "Warning: The folder empty holds no map files.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Captured anew for each case, so a warning can't count towards the next one.
        testing::internal::CaptureStderr();
        const std::vector<std::string> maps = collectBatchMaps(c.entries);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(maps, c.maps);
        if (c.warning.empty()) {
            // Needs its own branch: searching for an empty string succeeds in any text, so the
            // check below would let unexpected warnings through.
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_NE(errors.find(c.warning), std::string::npos) << errors;
        }
    }
}

// A to-analyze.txt of 600,000 entries naming nothing (16 MB) wrote 48 MB of
// warnings: now twenty, then how many more, and the maps among them still taken.
TEST_F(BatchEntries, SixHundredThousandMissingEntriesSayTwentyWarningsAndACount) {
    std::vector<BatchEntry> entries;
    for (int i = 0; i < 600000; ++i) entries.push_back({"gone/m" + std::to_string(i) + ".SC2Map"});
    // These two come after the flood on purpose: they show that a warning of another kind is still
    // printed once the first kind has reached its limit, and that entries are still read to the
    // end.
    entries.push_back({"maps/notes.txt"});
    entries.push_back({"maps/a.SC2Map"});
    testing::internal::CaptureStderr();
    const std::vector<std::string> maps = collectBatchMaps(entries);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(maps, std::vector<std::string>{"maps/a.SC2Map"});
    // Twenty warnings of 72 or 73 bytes take 1450 bytes, which leaves room for the notes.txt
    // warning and the closing count, but not for a flood.
    EXPECT_LT(errors.size(), 2500u);
    // Numbering starts at 0, so m19 is the twentieth and last missing entry to be named, and m20
    // the first to be left out.
    EXPECT_NE(errors.find("Warning: The entry gone/m19.SC2Map names no file or folder"),
              std::string::npos);
    EXPECT_EQ(errors.find("gone/m20.SC2Map"), std::string::npos);
    EXPECT_NE(errors.find("Warning: The entry maps/notes.txt is not a map file"),
              std::string::npos);
    // 600000 missing entries less the 20 printed. The notes.txt warning is of another kind and
    // does not enter this count.
    EXPECT_NE(errors.find("Warning: 599980 more warnings like \"The entry ... names no file or "
                          "folder, skipping it.\" were left out.\n"),
              std::string::npos)
        << errors;
}

}  // namespace
