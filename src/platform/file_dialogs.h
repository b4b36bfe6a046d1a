// The system's file dialogs, GTK 3: one to choose where to save a file and one to
// choose a file to open. Each runs modally: the call returns once the dialog is
// gone, and the caller's loop runs nothing meanwhile.
//
// GTK starts on the first dialog (gtk_init_check); where it cannot start (no
// display it can use), every dialog logs a warning and chooses nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

// One entry of a dialog's file type list.
struct FileFilter {
    std::string name;                   // as the list shows it, e.g. "PNG Image (*.png)"
    std::vector<std::string> patterns;  // shell patterns on the file name, e.g. "*.png"
};

// The save dialog over `owner`, showing only `filter`'s files; it asks before an
// existing file is replaced. The chosen path, or nothing when cancelled.
std::optional<std::string> chooseSavePath(const PlatformWindow& owner, const char* title,
                                          const FileFilter& filter);

// The open dialog over `owner`, showing only `filter`'s files. The chosen path, or
// nothing when cancelled.
std::optional<std::string> chooseOpenPath(const PlatformWindow& owner, const char* title,
                                          const FileFilter& filter);

// A pattern for names ending in `suffix` in any letter case: ".s2ma" gives
// "*.[sS]2[mM][aA]".
std::string anyCaseSuffixPattern(const std::string& suffix);
