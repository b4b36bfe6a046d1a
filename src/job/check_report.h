// The map maker's check as text: the lines of `--check`, one per rule with its
// verdict, figure and threshold, then every finding with its map position.
#pragma once

#include <string>

namespace mapvane_internal {

struct MapFigures;

// The whole text, ending in a newline.
std::string checkReportText(const MapFigures& figures);
// The text on the report's stream (model/log.h: logReport).
void printCheckReport(const MapFigures& figures);

}  // namespace mapvane_internal
