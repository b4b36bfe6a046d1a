/*
 * Turns what the result screen shows into lines of text and keeps them in a file. The path comes
 * from the environment, describeShownResult joins the facts in a fixed order, and updateViewRecord
 * compares the text with the last one written before it replaces the file.
 */
#include "viewer/view_record.h"

#include <cstdio>
#include <cstdlib>

#include "model/atomic_file.h"

namespace mapvane_internal {

namespace {

std::string placementLine(const ImagePlacement& placement) {
    char text[160];
    // Edges keep one decimal and the scale four, so a smaller change gives the same text and
    // causes no new write.
    std::snprintf(text, sizeof text, "image %.1f %.1f %.1f %.1f %.4f\n",
                  static_cast<double>(placement.left), static_cast<double>(placement.top),
                  static_cast<double>(placement.right()), static_cast<double>(placement.bottom()),
                  static_cast<double>(placement.scale));
    return text;
}

std::string zoomLine(const MapInspection& inspection) {
    char text[64];
    std::snprintf(text, sizeof text, "zoom %.4f\n", static_cast<double>(inspection.viewport.zoom));
    return text;
}

std::string hoveredLine(const MapInspection& inspection) {
    const std::optional<MapCell>& cell = inspection.overlays.hovered;
    if (!cell) return "hovered none\n";
    return "hovered " + std::to_string(cell->column) + " " + std::to_string(cell->row) + "\n";
}

}  // namespace

ViewRecord viewRecordFromEnvironment() {
    ViewRecord record;
    const char* path = std::getenv(kViewRecordVariable);
    if (path) record.path = path;
    return record;
}

std::string describeShownResult(const ShownResult& shown) {
    std::string text = "title " + shown.title + "\n" + placementLine(shown.placement);
    // Without an inspection both lines are left out, while an inspection with no cell under the
    // pointer still gives "hovered none".
    if (shown.inspection) text += zoomLine(*shown.inspection) + hoveredLine(*shown.inspection);
    for (const Legend& legend : shown.legends) text += "legend " + legend.title + "\n";
    for (const std::string& width : shown.chokeWidths) text += "choke " + width + "\n";
    for (const std::string& line : shown.readout.lines) text += "readout " + line + "\n";
    if (!shown.readout.measurementTitle.empty()) {
        text += "measure " + shown.readout.measurementTitle + "\n";
    }
    for (const std::string& figure : shown.readout.figures) text += "figure " + figure + "\n";
    if (!shown.notice.empty()) text += "notice " + shown.notice + "\n";
    return text;
}

void updateViewRecord(ViewRecord& record, const std::string& text) {
    if (record.path.empty() || text == record.lastWritten) return;
    // Rewritten at every change of the screen, for scripts: not flushed to the disk.
    FileTarget target = fileAtPath(record.path);
    target.durable = false;
    std::string error;
    // lastWritten moves on only after a successful replacement, so a failed write is tried again
    // at the next call even with the same text. The error text is dropped.
    if (replaceFile(target, text, error)) record.lastWritten = text;
}

}  // namespace mapvane_internal
