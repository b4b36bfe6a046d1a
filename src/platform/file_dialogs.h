// The system's file dialogs, GTK 3: one to choose where to save a file and one to
// choose a file to open. Each runs modally: the call returns once the dialog is
// gone, and the caller's loop runs nothing meanwhile.
//
// GTK starts on the first dialog (gtk_init_check); where it cannot start (no
// display it can use), every dialog logs a warning and chooses nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace mapvane_internal {

// One entry of a dialog's file type list.
struct FileFilter {
    std::string name;                   // as the list shows it, e.g. "PNG Image (*.png)"
    std::vector<std::string> patterns;  // shell patterns on the file name, e.g. "*.png"
};

// The name a chosen path is saved under (a suffix rule, say).
using SavePathRule = std::function<std::string(const std::string& chosenPath)>;

// What the save dialog offers at first: a folder to open in and a name to save
// under; either may be empty (GTK's own choice then).
struct SaveProposal {
    std::string folder;
    std::string name;
};

// The save dialog over `owner`, showing only `filter`'s files. The path it returns
// is `rule` applied to the chosen one, and the dialog asks before any existing
// file of that name is replaced (also when the rule changed the name, so that a
// typed "map" never silently replaces "map.png"); declining returns to the dialog.
// Nothing when cancelled. The dialog opens on `proposal`.
std::optional<std::string> chooseSavePath(const PlatformWindow& owner, const char* title,
                                          const FileFilter& filter, const SavePathRule& rule,
                                          const SaveProposal& proposal = {});

// The open dialog over `owner`, showing only `filter`'s files. The chosen path, or
// nothing when cancelled.
std::optional<std::string> chooseOpenPath(const PlatformWindow& owner, const char* title,
                                          const FileFilter& filter);

// A pattern for names ending in `suffix` in any letter case: ".s2ma" gives
// "*.[sS]2[mM][aA]".
std::string anyCaseSuffixPattern(const std::string& suffix);

}  // namespace mapvane_internal
