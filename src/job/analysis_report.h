// The text report of the headless entry: what was loaded and what the analysis found,
// in the same words and formats as the window's summary.
#pragma once

#include <string>

namespace mapvane_internal {

struct MapFigures;

// Printed from the map's figures (map_figures.h), as the CSV files and the JSON are written.
// Loading: playable area, object counts, open cells per layer.
void printLoadReport(const MapFigures& figures);
// Analysis: the summary rows, every start location, every base with its resources,
// owner and role, the regions, and the rush distances of every main and natural pair.
void printAnalysisReport(const MapFigures& figures);

// What the headless entry prints: the report, or the map maker's check (--check).
enum class HeadlessText { Report, Check };

// The headless entry: analyses one file (analyse_map.h) and prints the report; then, when
// layersDirectory is not empty, writes the layer pictures there, and when jsonPath is not empty,
// the figures as JSON (analysis_json.h). With jsonPath "-" standard output holds the JSON alone:
// the report and every other line of the log go to standard error. 0 when the map was published
// (and the pictures and JSON written), 1 when the path was refused, the load failed or an output
// could not be written.
// With HeadlessText::Check it prints the check (check_report.h) instead of the report, and
// the JSON carries the check's verdicts.
int runHeadlessAnalysis(const char* path, const std::string& layersDirectory,
                        const std::string& jsonPath = "", HeadlessText text = HeadlessText::Report);

}  // namespace mapvane_internal
