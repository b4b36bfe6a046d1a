// The window's own record of what its result screen shows, for scripts and tests
// that drive the window: where the image is and at what zoom, the cell under the
// pointer, the legends and every line of the read-out. It is written only when the
// environment variable MAPVANE_VIEW_RECORD names a file, after each pass whose
// record differs from the last one written, replacing the file whole.
#pragma once

#include <string>
#include <vector>

#include "drawing/legends.h"
#include "drawing/readout_band.h"
#include "viewer/map_inspection.h"

namespace mapvane_internal {

constexpr const char* kViewRecordVariable = "MAPVANE_VIEW_RECORD";

struct ViewRecord {
    std::string path;  // empty: no record is kept
    std::string lastWritten;
};

// The path from the environment, if it names one.
ViewRecord viewRecordFromEnvironment();

struct ShownResult {
    std::string title;
    ImagePlacement placement;
    const MapInspection* inspection = nullptr;
    std::vector<Legend> legends;
    std::vector<std::string> chokeWidths;  // beside the main choke marks
    ReadoutText readout;
    std::string notice;  // why the last save failed; empty when none is shown
};

// One "key value" line per fact: "title ...", "image left top right bottom scale",
// "zoom z", "hovered column row" (or "hovered none"), "legend <title>" per legend,
// "choke <width>" per main choke width shown,
// "readout <line>" per line, "measure <title>" and "figure <text>" per figure, and
// "notice <text>" while a notice is shown.
std::string describeShownResult(const ShownResult& shown);

// Writes `text` when a record is kept and it differs from the last one written.
void updateViewRecord(ViewRecord& record, const std::string& text);

}  // namespace mapvane_internal
