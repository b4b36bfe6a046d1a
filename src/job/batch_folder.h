// The batch's output folder: its place and check before any map runs, the work
// folder each child writes into, and the final subfolder of every map, named by its
// file-safe name and kept unique across the batch with a number suffix.
#pragma once

#include <set>
#include <string>

// Created inside the output folder; the maps' subfolders never take these names.
constexpr const char* kAggregateFileName = "aggregate.csv";

// output.txt's path, or "output" in the working directory when it gives none.
std::string batchOutputFolder();

// The options in force: output.txt's when that file was read, else the defaults.
std::set<std::string> batchOutputOptions();

// Makes the folder when missing and checks that a file can be written in it. False
// with the reason when it cannot be made or written.
bool prepareOutputFolder(const std::string& folder, std::string& reason);

// The folder a child writes one map's outputs into, named by the map's place in
// the batch; a dot-name, so it never meets a map's subfolder.
std::string workFolderFor(const std::string& outputFolder, int index);

// The names given out so far; a map's name is made unique against them in the
// batch's order, as loading the maps one after another would.
struct FolderNames {
    std::set<std::string> used = {kAggregateFileName};
};

// The file-safe name, or the first of name2, name3, ... not yet used; reported
// when it had to be numbered.
std::string uniqueFolderName(FolderNames& names, const std::string& fileSafeName);

// Moves every file of the work folder into outputFolder/name (made when missing),
// replacing files of the same name, and removes the work folder. False with the
// reason on failure. The name never leaves the output folder: it is one safe
// path component (checked).
bool moveIntoPlace(const std::string& workFolder, const std::string& outputFolder,
                   const std::string& name, std::string& reason);

// Removes a work folder and what it holds; nothing when it is absent.
void removeWorkFolder(const std::string& workFolder);
