/*
 * Appends the map name, passed through printableText, to the program title when there is one.
 */
#include "viewer/window_title.h"

#include "model/printable_text.h"

namespace mapvane_internal {

std::string windowTitleFor(const std::string& mapName) {
    if (mapName.empty()) return kProgramTitle;
    return std::string(kProgramTitle) + " - " + printableText(mapName);
}

}  // namespace mapvane_internal
