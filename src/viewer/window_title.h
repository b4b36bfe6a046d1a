// The window's title: "Mapvane", and "Mapvane - <map name>" while an analysed map
// is shown.
#pragma once

#include <string>

namespace mapvane_internal {

constexpr const char* kProgramTitle = "Mapvane";

// mapName is empty while no map is shown (welcome, loading, a failed load).
std::string windowTitleFor(const std::string& mapName);

}  // namespace mapvane_internal
