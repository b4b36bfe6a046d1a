// The dropped path: which files are maps, and the directory / name split.
#pragma once

#include <string>

namespace mapvane_internal {

// True for paths ending in ".s2ma" or ".SC2Map" in any letter case: names on Linux
// keep the case they were given, so "x.sc2map" is as much a map as "x.SC2Map".
bool hasMapExtension(const std::string& path);

// Why the path cannot be a map, in the words of the refusal ("Could not open map
// NAME: no such file", NAME the path's last part; a folder that is not a folder map, a file whose
// extension is not a map's); empty when it names a map file or a folder map worth loading.
std::string mapPathRefusal(const std::string& path);

// The path without the slashes that may end a folder's path ("Maps/Ley.SC2Map/"
// names the folder map Maps/Ley.SC2Map); "/" stays.
std::string withoutTrailingSlashes(const std::string& path);

struct SplitPath {
    std::string directory;  // up to and with the last "/", empty without one
    std::string baseName;   // file name without the extension
    std::string fileName;   // base name and extension
};

// Splits a path that passed hasMapExtension at its last "/" and its last dot.
SplitPath splitMapPath(const std::string& path);

}  // namespace mapvane_internal
