/*
 * Looks up a map's name in one of its strings files and derives a second name that can go into
 * file names. readMapName chooses the strings file by locale and stores the text that findMapName
 * cuts out of it in mapName. makeFileSafeName starts from mapName, so it belongs after
 * readMapName.
 */
#include "loading/map_name.h"

#include <algorithm>
#include <cstring>

#include "config/configuration.h"
#include "loading/map_files.h"
#include "model/printable_text.h"

namespace mapvane_internal {

namespace {

constexpr char kNameKey[] = "DocInfo/Name=";

// List order decides. When no locale matches, name stays as it was, so the caller can try a second
// list with the same variable.
bool findStringsFile(const MapFiles& files, const std::vector<std::string>& locales,
                     std::string& name) {
    for (const std::string& locale : locales) {
        const std::string candidate = stringsFileName(locale);
        if (hasMapFile(files, candidate)) {
            name = candidate;
            return true;
        }
    }
    return false;
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// strchr also finds the string's own terminating zero, so a zero byte counts as unsafe too.
bool isUnsafeInFileNames(char c) { return std::strchr("\\<>:\"/|?*\t\r\n ", c) != nullptr; }

}  // namespace

std::string stringsFileName(const std::string& locale) {
    return locale + ".SC2Data\\LocalizedData\\GameStrings.txt";
}

bool findMapName(const std::vector<std::uint8_t>& strings, std::string& name) {
    // sizeof counts the literal's terminating zero, which the strings file does not have after the
    // key; hence 13 bytes are compared, not 14.
    const auto keyEnd = kNameKey + sizeof kNameKey - 1;
    const auto key = std::search(strings.begin(), strings.end(), kNameKey, keyEnd);
    if (key == strings.end()) return false;
    const auto start = key + static_cast<std::ptrdiff_t>(sizeof kNameKey - 1);
    auto end = std::find_if(start, strings.end(),
                            [](std::uint8_t c) { return c == 13 || c == 10 || c == 0; });
    name.assign(start, end);
    name = std::string(cutOnCharacter(name, kMaxMapNameLength));
    return true;
}

int readMapName(MapAnalysis& map, const MapFiles& files) {
    std::string stringsFile;
    if (!findStringsFile(files, map.settings->locales, stringsFile) &&
        !findStringsFile(files, builtInDefaults().locales, stringsFile)) {
        return -1;
    }
    std::vector<std::uint8_t> strings;
    // The choice of file is final: if it cannot be read or lacks the key, no further locale is
    // tried and mapName keeps its value.
    if (readMapFile(files, stringsFile, strings) != 0) return -1;
    std::string name;
    if (!findMapName(strings, name)) return -1;
    map.mapName = name;
    return 0;
}

std::string stripToFileSafe(const std::string& mapName) {
    std::string kept;
    std::copy_if(mapName.begin(), mapName.end(), std::back_inserter(kept),
                 [](char c) { return !isUnsafeInFileNames(c); });
    // What is not printable is left out, not marked: a folder name has no use for it.
    std::string safe;
    const std::string printable = printableText(kept);
    for (std::size_t at = 0; at < printable.size();) {
        // The replacement character is matched as a whole sequence, so none of its bytes slip into
        // the name.
        if (printable.compare(at, kReplacementCharacter.size(), kReplacementCharacter) == 0) {
            at += kReplacementCharacter.size();
        } else {
            safe += printable[at++];
        }
    }
    // "2 Towers" has become "2Towers" by now and ends as "sc2map2Towers"; a name with nothing left
    // ends as "sc2map".
    if (safe.empty() || !isAsciiLetter(safe[0])) safe = "sc2map" + safe;
    return safe;
}

void makeFileSafeName(MapAnalysis& map) { map.fileSafeName = stripToFileSafe(map.mapName); }

}  // namespace mapvane_internal
