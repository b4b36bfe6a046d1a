// The dropped path: which files are maps, and the directory / name split.
#pragma once

#include <string>

// True for paths ending in ".s2ma" or ".SC2Map"; the test is case-sensitive.
bool hasMapExtension(const std::string& path);

struct SplitPath {
    std::string directory;  // up to and with the last "/", empty without one
    std::string baseName;   // file name without the extension
    std::string fileName;   // base name and extension
};

// Splits a path that passed hasMapExtension at its last "/" and its last dot.
SplitPath splitMapPath(const std::string& path);
