// The files the program ships (footprints.txt and the two screen pictures) are
// found wherever it is started. The working directory is asked first, so a file put
// there wins, as for every other settings file. A file it lacks is then looked up in
// the folder named by MAPVANE_DATA, in the data folder of the installed program
// (share/mapvane of the prefix whose bin/ holds the running executable, found along
// the path between the install's folders, so an install into any prefix works), in
// the one of the installed libmapvane (from its lib/ folder, multiarch or not), and
// last in the data/ folder of the source tree the program was built from, for a
// program run from its build tree.
#pragma once

#include <string>
#include <vector>

namespace mapvane_internal {

// Names the data folder asked right after the working directory.
constexpr char kDataFolderVariable[] = "MAPVANE_DATA";

// The folders asked after the working directory, in order; a folder not known
// (the variable unset, no executable path) is left out.
struct ShippedDataFolders {
    std::vector<std::string> folders;
};

// This process's folders: MAPVANE_DATA, <executable's folder>/../share/mapvane, the
// same beside libmapvane's folder, the source tree's data/.
ShippedDataFolders shippedDataFolders();

// The data folder of a program installed as executablePath: <prefix>/share/mapvane
// for <prefix>/bin/mapvane (with the install's folders). Empty for an empty path.
std::string installedDataFolder(const std::string& executablePath);

// The same for libmapvane installed as libraryPath: <prefix>/share/mapvane for
// <prefix>/lib/<arch>/libmapvane.so.0 (with the install's folders).
std::string libraryDataFolder(const std::string& libraryPath);

// The folder `relative` (a path such as "../share/mapvane") taken from the folder that
// holds codePath, without "." and ".." steps. Empty for an empty codePath.
std::string folderBeside(const std::string& codePath, const std::string& relative);

// Where to read the shipped file `name` (relative, "/"-separated, e.g. "img/0.png"):
// "./name" when the working directory has it, else the first of the folders that
// has it; empty when none has.
std::string findShippedFile(const std::string& name, const ShippedDataFolders& folders);

// folder + "/" + name for the first of the folders that has the file; empty when none has.
std::string findFirstFile(const std::string& name, const std::vector<std::string>& folders);

}  // namespace mapvane_internal
