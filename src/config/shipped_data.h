// The files the program ships (footprints.txt and the two screen pictures) are
// found wherever it is started. The working directory is asked first, so a file put
// there wins, as for every other settings file. A file it lacks is then looked up in
// the folder named by MAPVANE_DATA, in the data folder of the installed program
// (share/mapvane beside the bin/ folder that holds the running executable, so an
// install into any prefix works), and last in the data/ folder of the source tree
// the program was built from, for a program run from its build tree.
#pragma once

#include <string>
#include <vector>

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
// for <prefix>/bin/mapvane. Empty for an empty path.
std::string installedDataFolder(const std::string& executablePath);

// Where to read the shipped file `name` (relative, "/"-separated, e.g. "img/0.png"):
// "./name" when the working directory has it, else the first of the folders that
// has it; empty when none has.
std::string findShippedFile(const std::string& name, const ShippedDataFolders& folders);

// folder + "/" + name for the first of the folders that has the file; empty when none has.
std::string findFirstFile(const std::string& name, const std::vector<std::string>& folders);
