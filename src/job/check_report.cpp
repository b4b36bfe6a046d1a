#include "job/check_report.h"

#include <cstdio>

#include "model/log.h"
#include "model/map_figures.h"

namespace mapvane_internal {

namespace {

// "  ID              VERDICT  TEXT": the columns of every line.
std::string line(const std::string& id, const char* middle, int middleWidth,
                 const std::string& rest) {
    char text[64];
    std::snprintf(text, sizeof text, "  %-15s %-*s ", id.c_str(), middleWidth, middle);
    return text + rest + "\n";
}

}  // namespace

std::string checkReportText(const MapFigures& figures) {
    std::string text = "Map check: " + figures.mapName + "\n";
    for (const MapCheck& check : figures.checks) {
        text += line(check.id, verdictName(check.verdict), 5, check.figure);
        text += line("", "", 5, "rule: " + check.threshold);
    }
    text += "\nFindings\n";
    bool any = false;
    for (const MapCheck& check : figures.checks) {
        for (const CheckFinding& finding : check.findings) {
            char place[64];
            std::snprintf(place, sizeof place, "(%.1f, %.1f)", finding.x, finding.y);
            text += line(check.id, place, 14, finding.what);
            any = true;
        }
    }
    if (!any) text += "  none\n";
    return text;
}

void printCheckReport(const MapFigures& figures) {
    logReport("%s", checkReportText(figures).c_str());
}

}  // namespace mapvane_internal
