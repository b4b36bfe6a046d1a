// The map's name: where it is found in a strings file, which locale's file is read,
// the fallback to the file name, and the file-safe names handed out during a run.
#include "loading/map_name.h"

#include "loading_fixture.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

// Checks how a map gets its name, from the raw strings file up to a full load. The first tests
// call the text functions directly: one finds the name after its key and limits its length, the
// other turns a name into something usable in file names. The fixture tests then write archives
// and load them, to show which locale's strings are used, when the archive's file name takes over,
// and that loading again changes nothing.
TEST(MapNameText, FindsTheTextAfterTheKey) {
    struct Case {
        const char* what;
        std::string strings;
        bool found;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"a Windows line", "DocInfo/Name=Foo Bar\r\nDocInfo/Other=x", true, "Foo Bar"},
        {"a Unix line",
         "\xEF\xBB\xBF"
         "DocInfo/Name=Ley Lines AIE\nDocInfo/Other=x",
         true, "Ley Lines AIE"},
        {"the key inside a line", "xDocInfo/Name=Inner\r\n", true, "Inner"},
        {"the first of two keys", "DocInfo/Name=One\r\nDocInfo/Name=Two\r\n", true, "One"},
        {"the key as the last bytes", "A=1\r\nDocInfo/Name=", true, ""},
        {"a name ending the file", "DocInfo/Name=Last", true, "Last"},
        {"a zero byte ends it", std::string("DocInfo/Name=Ab\0cd", 18), true, "Ab"},
        {"no key", "DocInfo/Description=Nothing\r\n", false, ""},
        {"an empty file", "", false, ""},
    };
    for (const Case& c : cases) {
        // The starting text proves that the function really writes the name: for a key with
        // nothing after it, the result must be empty and not this leftover.
        std::string name = "unchanged";
        EXPECT_EQ(findMapName(bytesOf(c.strings), name), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(name, c.name) << c.what;
        }
    }
}

TEST(MapNameText, LongNamesAreCutTo511BytesOnACharacter) {
    std::string name;
    // The line holds 600 letters, so 89 are cut off and the call still reports success.
    ASSERT_TRUE(findMapName(bytesOf("DocInfo/Name=" + std::string(600, 'n') + "\r\n"), name));
    EXPECT_EQ(name, std::string(511, 'n'));
    // A two-byte letter across the 511th byte goes whole.
    const std::string letter = "\xC3\xA9";
    // The letter fills bytes 511 and 512. Cutting at 511 would leave half a character, so the name
    // ends after 510 bytes, and the x behind the letter does not move up to fill the gap.
    ASSERT_TRUE(
        findMapName(bytesOf("DocInfo/Name=" + std::string(510, 'n') + letter + "x\r\n"), name));
    EXPECT_EQ(name, std::string(510, 'n'));
}

TEST(FileSafeName, DropsUnsafeCharactersAndNeedsALetterFirst) {
    // Unsafe characters go first and the start is tested afterwards, so "  Spaced" needs no
    // prefix. A result that is empty or starts with a digit, an underscore or a non-ASCII letter
    // gets "sc2map" in front. Control characters and invalid bytes are dropped, while a valid
    // accented letter stays. Some literals are split because a hex escape would otherwise swallow
    // a following letter such as c.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Foo Bar", "FooBar"},
        {"2 Player Map", "sc2map2PlayerMap"},
        {"", "sc2map"},
        {"a\\b<c>d:e\"f/g|h?i*j\tk\rl\nm n", "abcdefghijklmn"},
        {"  Spaced", "Spaced"},
        {"_under", "sc2map_under"},
        {"\xC3\x89"
         "clat",
         "sc2map\xC3\x89"
         "clat"},
        {"Map\x1B[2J\x07\xFF\xC2\x9BName", "Map[2JName"},
    };
    for (const auto& [mapName, safe] : cases) EXPECT_EQ(stripToFileSafe(mapName), safe) << mapName;
}

class MapNameLoading : public LoadingFixture {};

// A load knows nothing of earlier ones: the batch numbers its folders itself
// (batch_folder_test), so that a map's own name never depends on what ran before it.
TEST_F(MapNameLoading, TheSameMapLoadedAgainGetsTheSameName) {
    const std::string name = "Repeat Name";
    const std::string safe = stripToFileSafe(name);
    // The archive is written once and loaded three times, so a counter kept between loads would
    // show as a different name on the second pass.
    ASSERT_TRUE(writeTestMap(archivePath("again"), makeFlatMapParts(8, 8, 1, "", name)));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const LoadOutcome outcome = loadArchive("again");
        EXPECT_EQ(map->mapName, name);
        EXPECT_EQ(map->fileSafeName, safe);
        EXPECT_EQ(outcome.err, "");
        EXPECT_NE(outcome.out.find("  map name as part of filenames:       [" + safe + "]\n"),
                  std::string::npos);
    }
}

TEST_F(MapNameLoading, WithoutAUsableStringsFileTheFileNameIsUsed) {
    TestMapParts noStrings = makeFlatMapParts(8, 8, 1, "");
    noStrings.gameStrings.clear();
    TestMapParts unlisted = makeFlatMapParts(8, 8, 1, "");
    // This strings file has a usable name, but its locale is not one the loader looks for, so the
    // name must stay unused.
    unlisted.gameStrings = {{"xxXX", "DocInfo/Name=Hidden\r\n"}};
    TestMapParts noKey = makeFlatMapParts(8, 8, 1, "");
    // Here the file is found but lacks the key, which has to end in the same fallback as having no
    // file.
    noKey.gameStrings = {{"enUS", "DocInfo/Description=Only a description\r\n"}};
    TestMapParts emptyFile = makeFlatMapParts(8, 8, 1, "");
    emptyFile.gameStrings = {{"enUS", ""}};
    int serial = 0;
    for (const TestMapParts* parts : {&noStrings, &unlisted, &noKey, &emptyFile}) {
        // A new base name for each archive means that a name left over from the previous load
        // cannot pass the check.
        const std::string baseName = "Fallback" + std::to_string(serial++);
        const LoadOutcome outcome = writeAndLoad(*parts, baseName);
        // Falling back is a warning and not an error, so the load still succeeds.
        EXPECT_EQ(outcome.status, 0) << baseName;
        EXPECT_EQ(map->mapName, baseName);
        EXPECT_NE(outcome.err.find("Warning: Could not find a locale to extract map name, using "
                                   "archive filename instead.\n"),
                  std::string::npos)
            << baseName;
    }
}

TEST_F(MapNameLoading, TheFileListsLocalesComeBeforeTheBuiltInOnes) {
    TestMapParts parts = makeFlatMapParts(8, 8, 1, "");
    parts.gameStrings = {{"enUS", "DocInfo/Name=English\r\n"},
                         {"deDE", "DocInfo/Name=Deutsch\r\n"}};
    ASSERT_TRUE(writeTestMap(archivePath("locales"), parts));
    loadArchive("locales");
    EXPECT_EQ(map->mapName, "English");
    // The archive is unchanged and still holds the English strings, so the different name can come
    // from nothing but this setting.
    settings->locales = {"deDE"};
    loadArchive("locales");
    EXPECT_EQ(map->mapName, "Deutsch");
}

}  // namespace
