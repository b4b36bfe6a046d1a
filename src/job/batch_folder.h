// The batch's output folder: its place, check and lock before any map runs, the
// work folder each child writes into, and the final subfolder of every map, named
// by its file-safe name, cut to the length a file name may have, and kept unique
// across the batch with a number suffix. Nothing in the output folder is reached
// through a symbolic link.
#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "config/configuration.h"

namespace mapvane_internal {

// Created inside the output folder; the maps' subfolders never take these names.
constexpr const char* kAggregateFileName = "aggregate.csv";
constexpr const char* kLockFileName = ".mapvane-batch.lock";

// output.txt's path in the settings, or "output" in the working directory when it
// gives none.
std::string batchOutputFolder(const Configuration& settings);

// The options in force: output.txt's when the settings read that file, else the defaults.
std::set<std::string> batchOutputOptions(const Configuration& settings);

// Makes the folder when missing and checks that a file can be written in it. False
// with the reason when it cannot be made or written.
bool prepareOutputFolder(const std::string& folder, std::string& reason);

// A folder open at a descriptor, and the path it was opened by, for messages only.
struct OpenFolder {
    int fd = -1;
    std::string path;
};

// The exclusive hold of one batch on its output folder: a second batch in the same
// folder is refused while the first runs. The kernel lets go when the holder ends,
// however it ends, so a killed batch never locks the folder out. The folder is
// opened once, when locked (a link given as the output folder is followed then: the
// user's choice of place), and everything inside is reached through that descriptor
// from then on, never by path: a folder renamed or swapped for a link during the
// batch keeps the batch's files, which never land outside it.
struct OutputFolderLock {
    OpenFolder folder;
    int fd = -1;  // the lock file
};

// False with the reason (naming the batch that holds it) when another batch has it.
bool lockOutputFolder(const std::string& folder, OutputFolderLock& lock, std::string& reason);
// Removes the lock file and lets go; nothing when not held.
void unlockOutputFolder(OutputFolderLock& lock);

// Whether the folder's path still names the folder open at its descriptor (false
// once it was renamed, removed or replaced by a link to another folder).
bool stillNamedByItsPath(const OpenFolder& folder);

// Removes the work folders a batch killed outright left behind; only called with
// the folder locked, so none of them belongs to a running batch. Answers how many.
int removeLeftoverWorkFolders(const OpenFolder& outputFolder);

// The folder a child writes one map's outputs into, inside the output folder, named
// by the map's place in the batch; a dot-name, so it never meets a map's subfolder.
std::string workFolderName(int index);

// The longest file name the folder's file system takes (255 where it cannot say).
std::size_t longestFileName(const OpenFolder& folder);

// The name cut to at most maxBytes bytes, never inside a UTF-8 sequence.
std::string cutToFit(const std::string& name, std::size_t maxBytes);

// The names given out so far; a map's name is made unique against them in the
// batch's order, as loading the maps one after another would.
struct FolderNames {
    std::set<std::string> used = {kAggregateFileName};
    std::size_t maxBytes = 255;  // longest file name of the output folder
};

// The file-safe name cut to fit, or the first of name2, name3, ... (each cut to
// fit with its number) not yet used; reported when it had to be cut or numbered.
std::string uniqueFolderName(FolderNames& names, const std::string& fileSafeName);

// Makes the work folder afresh inside the output folder (what a killed batch left
// there removed first) and opens it; -1 with the reason.
int makeWorkFolder(const OpenFolder& outputFolder, const std::string& workName,
                   std::string& reason);

// Moves every file of the output folder's work folder into its subfolder `name`
// (made when missing), replacing files of the same name, and removes the work
// folder. A symbolic link of that name is replaced by the folder, with a warning,
// never followed. False with the reason on failure. The name never leaves the output
// folder: it is one safe path component (checked).
bool moveIntoPlace(const OpenFolder& outputFolder, const std::string& workName,
                   const std::string& name, std::string& reason);

// Removes a work folder and what it holds, links removed and never followed;
// nothing when it is absent.
void removeWorkFolder(const OpenFolder& outputFolder, const std::string& workName);

}  // namespace mapvane_internal
