// Where this code runs from, for finding the files installed beside it: the
// running executable, and the file that holds this code (libmapvane when the
// analysis is linked as the shared library, else the executable itself). Both with
// links resolved; empty where the system does not say.
#pragma once

#include <string>

namespace mapvane_internal {

std::string runningExecutablePath();
std::string ownCodeFilePath();

}  // namespace mapvane_internal
