// The map's localized name, from the first strings file found along the locale
// lists, and the name derived from it for use in file names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loading/map_files.h"
#include "model/map_analysis.h"

namespace mapvane_internal {

// Longest name taken from a strings file, in bytes.
constexpr std::size_t kMaxMapNameLength = 511;

// The text after the first "DocInfo/Name=" up to the end of its line (a carriage
// return or a line feed, since strings files come with either line ending), a zero
// byte or the end of the data; raw bytes, at most kMaxMapNameLength, cut where no
// UTF-8 character is split. False when the key is absent.
bool findMapName(const std::vector<std::uint8_t>& strings, std::string& name);

// The internal name of a locale's strings file, e.g.
// "enUS.SC2Data\\LocalizedData\\GameStrings.txt".
std::string stringsFileName(const std::string& locale);

// Sets mapName from the first strings file of the map's settings' locales, then of the
// built-in locales, that the archive holds; 0 on success, -1 otherwise.
int readMapName(MapAnalysis& map, const MapFiles& files);

// mapName without the characters unsafe in file names and those not printable
// (model/printable_text.h), prefixed "sc2map" unless it starts with an ASCII letter.
std::string stripToFileSafe(const std::string& mapName);

// Sets fileSafeName: stripToFileSafe of mapName. Two maps of one name get the same one;
// the batch numbers its folders itself (job/batch_folder.h, uniqueFolderName).
void makeFileSafeName(MapAnalysis& map);

}  // namespace mapvane_internal
