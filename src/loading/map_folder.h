// A map kept as a folder (the editor's folder format, and how map repositories
// store their maps): a folder whose name ends in .SC2Map, holding the map's internal
// files as plain files, "enUS.SC2Data\LocalizedData\GameStrings.txt" as the file
// GameStrings.txt in the folders enUS.SC2Data/LocalizedData. It fills the same
// MapFiles record the archive fills, so every reader reads a folder map unchanged.
//
// Internal names match in any letter case, with "\" read as "/", also inside a name
// on disk (tools that unpack archives may keep the backslashes in the names they
// write). Nothing outside the folder is ever opened: every entry is opened below the
// map folder's own descriptor, one folder at a time, with O_NOFOLLOW, so symbolic
// links are never followed, and a name that would leave its folder (a part that is
// empty, "." or "..") is skipped with a warning.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "loading/map_files.h"

namespace mapvane_internal {

// True when path names an existing folder whose name ends in ".SC2Map" in any
// letter case: a folder map, one map, never a folder of maps to search.
bool isMapFolder(const std::string& path);

// Reads the named internal files of the folder map at path into files, as
// readMpqArchive does for an archive: a name the folder lacks is absent, a file of
// 0 bytes or above kMaxArchiveFileSize is EmptyOrInvalid, a failed read ReadFailed.
// False when the folder does not open, and, with a warning and files untouched, when
// it breaks the archive reader's bounds: the files to read hold more than
// kMaxMapFilesTotalSize bytes together, or listing and reading them takes longer
// than kArchiveReaderTimeLimit.
bool readMapFolder(const std::string& path, const std::vector<std::string>& names, MapFiles& files);

// The same with another time limit, for tests.
bool readMapFolderWithin(std::chrono::milliseconds timeLimit, const std::string& path,
                         const std::vector<std::string>& names, MapFiles& files);

}  // namespace mapvane_internal
