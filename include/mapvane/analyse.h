// The entry point: a map file in, its analysis out.
#pragma once

#include <stdexcept>
#include <string>

#include "mapvane/export.h"
#include "mapvane/map.h"

namespace mapvane {

struct Settings {
    // Empty: the shipped defaults (the built-in values and the installed
    // footprints.txt). Otherwise a folder of settings files (constants.txt,
    // locales.txt, footprints.txt ...), read as the program reads its working
    // directory's; footprints.txt, when the folder lacks it, is the installed one.
    // The files are read when a call names the folder after other settings (or
    // first), and kept while calls name the same.
    std::string folder;
};

// Why a map could not be analysed: what() is the reason, as the program says it.
class MAPVANE_API AnalysisError : public std::runtime_error {
  public:
    AnalysisError(const std::string& fileName, const std::string& reason);
    const std::string& fileName() const { return file; }

  private:
    std::string file;
};

// Reads and analyses the map at path: a .SC2Map or .s2ma archive, or a folder map
// (a folder whose name ends in .SC2Map). Throws AnalysisError when it cannot, and
// before reading anything when the path or settings.folder holds a NUL byte or
// settings.folder, when not empty, names no folder.
//
// Calls from several threads run at once: each map holds its own coordinate frame
// and the settings it was analysed with. A settings folder is read on its first use
// and kept (the last 16 folders used); a folder's files changed after that are not
// read again. Calls are independent: each gives what a fresh process gives, and maps
// from earlier calls stay valid. A process may fork while other threads analyse:
// the child can analyse too.
MAPVANE_API Map analyse(const std::string& path, const Settings& settings = {});

}  // namespace mapvane
