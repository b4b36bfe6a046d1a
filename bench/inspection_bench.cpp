// Times the window's inspection tools on the ladder maps: the read-out of the cell
// under the pointer (its lookup, then a whole window pass that draws it), a
// measurement from A to B (two fresh searches and both paths), and a window pass
// zoomed in. Baselines of the same run: a pass that draws no read-out, the pair
// read-out's own measurement of two bases, and the pass at 1x.
//
// Usage: inspection_bench [repetitions [maps-folder]]; each figure is a median over
// twice as many cells (and pairs of cells) of each map.
// Needs an OpenGL window: run under a display, e.g.
//   mapvane_with_xvfb build/bench/inspection_bench
// Figures are medians. Loading writes temporary files into the working directory,
// so the program works in a fresh temporary one.

#include <GL/glew.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "analysis/measuring.h"
#include "analysis/path_queries.h"
#include "analysis/start_distances.h"
#include "analysis/summary_figures.h"
#include "bench_arguments.h"
#include "config/configuration.h"
#include "drawing/cell_readout.h"
#include "drawing/font_manager.h"
#include "drawing/measurement.h"
#include "drawing/view_state.h"
#include "job/analysis_job.h"
#include "model/analysis_results.h"
#include "platform/window.h"
#include "toolkit/gl_rect_manager.h"
#include "viewer/map_inspection.h"
#include "viewer/screens.h"
#include "window_bench_support.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

namespace {

const char* const kLadderMaps[] = {"LeyLinesAIE", "MagannathaAIE", "PersephoneAIE"};

double medianOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One window pass on the result screen with a clean image, finished on the renderer.
double timePass(Drawing& drawing) {
    const ScreenDrawers drawers{&drawing.fonts, &drawing.rects, nullptr};
    return millisecondsOf([&] {
        drawResultScreen(drawing.screens, drawers);
        glFinish();
    });
}

// Open Ground cells spread over the map, column by column.
std::vector<MapCell> openCells(const MapAnalysis& map, int wanted) {
    std::vector<MapCell> cells;
    const int step = std::max(1, map.playableWidth * map.playableHeight / (wanted * 4));
    for (int index = 0; index < map.playableWidth * map.playableHeight; index += step) {
        const int i = index / map.playableHeight;
        const int j = index % map.playableHeight;
        if (map.isOpenCell(i, j, Ground)) cells.push_back(MapCell{i, j});
        if (static_cast<int>(cells.size()) == wanted) break;
    }
    return cells;
}

void benchReadout(Drawing& drawing, const std::vector<MapCell>& cells) {
    const MapAnalysis& map = *published.analysisResults.currentMap;
    std::vector<double> lookups;
    std::size_t characters = 0;
    for (const MapCell& cell : cells) {
        lookups.push_back(millisecondsOf([&] {
            for (const std::string& line :
                 cellReadoutLines(map, map.figures.startGrids, viewState, cell)) {
                characters += line.size();
            }
        }));
    }
    MapInspection& inspection = drawing.screens.inspection;
    std::vector<double> plain;
    std::vector<double> hovered;
    for (const MapCell& cell : cells) {
        inspection.overlays.hovered.reset();
        plain.push_back(timePass(drawing));
        inspection.overlays.hovered = cell;
        hovered.push_back(timePass(drawing));
    }
    inspection.overlays.hovered.reset();
    const double pass = medianOf(hovered);
    const double baseline = medianOf(plain);
    std::printf(
        "  read-out  lookup %6.3f ms   its drawing %5.2f ms   whole window pass with it "
        "%5.2f ms, without %5.2f ms (%.2fx)   %zu characters\n",
        medianOf(lookups), pass - baseline, pass, baseline, pass / baseline, characters);
}

void benchMeasurement(const std::vector<MapCell>& cells) {
    const PathQueries& queries = *published.analysisResults.pathQueries;
    const MapAnalysis& map = queries.map();
    std::vector<double> measures;
    // Every A is a new source: both searches run in full.
    for (std::size_t k = 0; k + 1 < cells.size(); k += 2) {
        measures.push_back(millisecondsOf(
            [&] { measureBetween(queries, cells[k], cells[cells.size() - 1 - k]); }));
    }
    std::vector<double> pairs;
    for (const BasePair& pair : basePairsOf(map).mains) {
        pairs.push_back(millisecondsOf([&] { measureBases(map, *pair.first, *pair.second); }));
    }
    const double measure = medianOf(measures);
    std::printf("  measure A to B %6.2f ms over %zu pairs of new cells", measure, measures.size());
    if (!pairs.empty()) {
        std::printf("   (the pair read-out of two mains: %6.3f ms)", medianOf(pairs));
    }
    std::printf("\n");
}

void benchZoom(Drawing& drawing) {
    MapInspection& inspection = drawing.screens.inspection;
    const ViewArea area = viewAreaOf(drawing.screens.windowWidth, drawing.screens.windowHeight);
    const InspectedImage image = inspectedImage(drawing.screens);
    std::vector<double> whole;
    for (int k = 0; k < 9; ++k) whole.push_back(timePass(drawing));
    std::vector<double> zoomed;
    const float x = static_cast<float>(area.left + area.width / 2);
    const float y = static_cast<float>(area.top + area.height / 2);
    for (int step = 0; step < 9; ++step) {
        wheelTurned(inspection, area, image, 1.0, x, y);
        zoomed.push_back(timePass(drawing));
    }
    const double pass = medianOf(zoomed);
    const double baseline = medianOf(whole);
    std::printf("  zoom redraw 1x to 8x %6.2f ms a step   at 1x %6.2f ms (%.2fx)   reached %.1fx\n",
                pass, baseline, pass / baseline, static_cast<double>(inspection.viewport.zoom));
    resetInspection(inspection);
}

void benchMap(const std::string& mapsFolder, const char* name, int repetitions, Drawing& drawing) {
    analyseQuietly(mapsFolder + "/" + name + ".SC2Map");
    if (!published.analysisResults.currentMap) {
        std::printf("%s: not loaded\n", name);
        return;
    }
    std::printf("%s (%d x %d cells)\n", name, published.analysisResults.playableWidth,
                published.analysisResults.playableHeight);
    releaseResultImage(drawing.screens.resultImage);
    resetInspection(drawing.screens.inspection);
    const ScreenDrawers drawers{&drawing.fonts, &drawing.rects, nullptr};
    drawResultScreen(drawing.screens, drawers);  // makes the image
    imageDirty = true;
    drawResultScreen(drawing.screens, drawers);  // draws it
    const std::vector<MapCell> cells =
        openCells(*published.analysisResults.currentMap, 2 * repetitions);
    benchReadout(drawing, cells);
    benchMeasurement(cells);
    benchZoom(drawing);
}

}  // namespace

int main(int argc, char** argv) {
    const BenchArguments arguments =
        readBenchArguments(argc, argv, "[repetitions [maps-folder]]", 15, {MAPVANE_MAPS_DIR});
    const int repetitions = std::max(2, arguments.count);
    const std::string mapsFolder = arguments.folders[0];
    char folder[] = "/tmp/mapvane-inspection-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) return 1;
    startUpSettings();  // the empty working folder's, footprints.txt from the shipped data
    Drawing drawing;
    if (!openDrawing(drawing, "inspection_bench")) {
        std::printf("no OpenGL window: nothing to time\n");
        return 1;
    }
    std::printf("inspection_bench: medians of %d cells per map, window 1200 x 900\n",
                2 * repetitions);
    for (const char* name : kLadderMaps) benchMap(mapsFolder, name, repetitions, drawing);
    releaseResultImage(drawing.screens.resultImage);
    closeWindow(drawing.window);
    shutDownAnalysis();
    rmdir(folder);
    return 0;
}
