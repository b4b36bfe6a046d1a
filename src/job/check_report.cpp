/*
 * Turns a map's checks into fixed-width text by walking the same list twice, verdicts first and
 * findings after, so the summary stays together at the top. Every table row is built by one
 * padding helper.
 */
#include "job/check_report.h"

#include <cstdio>

#include "model/log.h"
#include "model/map_figures.h"

namespace mapvane_internal {

namespace {

// Text wider than its column is returned whole, never cut, and pushes the rest of its line to the
// right.
std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// "  ID              VERDICT  TEXT": the columns of every line.
std::string line(const std::string& id, const std::string& middle, std::size_t middleWidth,
                 const std::string& rest) {
    return "  " + padded(id, 15) + " " + padded(middle, middleWidth) + " " + rest + "\n";
}

}  // namespace

std::string checkReportText(const MapFigures& figures) {
    std::string text = "Map check: " + figures.mapName + "\n";
    for (const MapCheck& check : figures.checks) {
        text += line(check.id, verdictName(check.verdict), 5, check.figure);
        // The empty id and verdict put the rule at offset 24 (2+15+1+5+1), right under the figure.
        text += line("", "", 5, "rule: " + check.threshold);
    }
    text += "\nFindings\n";
    bool any = false;
    for (const MapCheck& check : figures.checks) {
        for (const CheckFinding& finding : check.findings) {
            char place[128];  // room for any two floats
            std::snprintf(place, sizeof place, "(%.1f, %.1f)", finding.x, finding.y);
            text += line(check.id, place, 14, finding.what);
            any = true;
        }
    }
    if (!any) text += "  none\n";
    return text;
}

void printCheckReport(const MapFigures& figures) {
    // Passed as an argument, so a percent sign in a map name is not read as a format.
    logReport("%s", checkReportText(figures).c_str());
}

}  // namespace mapvane_internal
