/*
 * Joins the program's name and the map's name with a dash.
 */
#include "viewer/window_title.h"

std::string windowTitleFor(const std::string& mapName) {
    if (mapName.empty()) return kProgramTitle;
    return std::string(kProgramTitle) + " - " + mapName;
}
