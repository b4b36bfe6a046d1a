#include "viewer/window_title.h"

#include "model/printable_text.h"

std::string windowTitleFor(const std::string& mapName) {
    if (mapName.empty()) return kProgramTitle;
    return std::string(kProgramTitle) + " - " + printableText(mapName);
}
